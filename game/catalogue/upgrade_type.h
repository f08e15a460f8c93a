#pragma once
// The six upgrade kinds. The numbers are stored by nothing but kept stable anyway: fuel (5)
// comes before brakes (6) here, while the lists of a car and of the save run brakes, fuel.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rl {

enum class UpgradeType : int32_t {
  None = 0,
  Engine = 1,
  Transmission = 2,
  Suspension = 3,
  Wheels = 4,
  Fuel = 5,
  Breaks = 6,
};

// "Engine", "Breaks", ... as written in the settings files.
std::string_view UpgradeTypeName(UpgradeType type);
// The kind written as `name` ("None" included), or nothing for an unknown name.
std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name);

}  // namespace rl
