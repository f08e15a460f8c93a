/*
 * Converts upgrade kinds to and from their written names by searching one table, so both
 * directions agree.
 */
#include "game/catalogue/upgrade_type.h"

#include <array>
#include <utility>

namespace rl {
namespace {
// A new kind needs a row here and a larger array size. Names must match exactly, including upper
// and lower case.
constexpr std::array<std::pair<UpgradeType, std::string_view>, 7> kNames{{
    {UpgradeType::None, "None"},
    {UpgradeType::Engine, "Engine"},
    {UpgradeType::Transmission, "Transmission"},
    {UpgradeType::Suspension, "Suspension"},
    {UpgradeType::Wheels, "Wheels"},
    {UpgradeType::Fuel, "Fuel"},
    {UpgradeType::Breaks, "Breaks"},
}};
}  // namespace

std::string_view UpgradeTypeName(UpgradeType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  return "Unknown";
}

std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name) {
  for (const auto& [t, name2] : kNames)
    if (name2 == name) return t;
  return std::nullopt;
}

}  // namespace rl
