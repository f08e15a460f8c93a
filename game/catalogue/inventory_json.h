#pragma once
// The save text of the inventory: compact JSON, keys in field order, states and numbers as
// integers. Reading ignores keys it does not know and gives a missing key its empty value;
// a text that is not JSON, nested deeper than any save could be, or whose known keys hold the
// wrong kind of value, is refused with a short message (never the whole stored value).
#include <cstddef>
#include <stdexcept>
#include <string>

#include "game/catalogue/inventory.h"

namespace rl {

class InventoryFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InventoryJson {
 public:
  // Arrays and objects nested deeper than this are refused before parsing (a save is four
  // levels deep; unknown keys may add some).
  static constexpr size_t kMaxDepth = 1000;
  static std::string Write(const Inventory& inventory);
  // An empty text is an empty record. Throws InventoryFormatError naming what was wrong.
  static Inventory Read(const std::string& text);
};

}  // namespace rl
