#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace rl {

// The saved balance of one currency; 64-bit so that a long-played save never wraps.
struct CurrencyBalance {
  CurrencyBalance() = default;
  explicit CurrencyBalance(std::string id) : Id(std::move(id)) {}

  std::string Id;
  int64_t Balance = 0;
};

}  // namespace rl
