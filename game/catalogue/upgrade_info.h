#pragma once
// One level of one upgrade kind of one car, and the texts of one upgrade kind.
#include <cstdint>
#include <string>
#include <utility>

#include "game/catalogue/upgrade_type.h"

namespace rl {

struct UpgradeInfo {
  explicit UpgradeInfo(std::string id) : Id(std::move(id)) {}

  // Also the object name of the matching upgrade component in the car's template.
  std::string Id;
  int32_t Price = 0;  // in the car's currency; 0 or less is owned from the start
};

struct UpgradeTypeInfo {
  ::rl::UpgradeType UpgradeType = ::rl::UpgradeType::None;
  std::string TitleKey;
  std::string DescKey;
};

}  // namespace rl
