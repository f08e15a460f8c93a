#pragma once
// Thrown when authored data cannot be used: a missing file, malformed JSON, a bad field or a
// path that leaves the assets folder. The message names the asset and what was wrong.
#include <stdexcept>

namespace rl {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rl
