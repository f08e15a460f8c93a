#pragma once
// Titles and descriptions of the upgrade kinds, from "Settings/Cars/UpgradeSettings".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/catalogue/upgrade_info.h"

namespace rl {

class UpgradeSettings {
 public:
  static constexpr const char* kResourcePath = "Settings/Cars/UpgradeSettings";

  static const UpgradeSettings& Instance();
  static void ResetInstance();
  static UpgradeSettings FromJson(const nlohmann::ordered_json& doc, const std::string& path);

  // Localised title / description of the first entry of that kind; empty when none.
  std::string GetUpgradeTitle(UpgradeType upgradeType) const;
  std::string GetUpgradeDescription(UpgradeType upgradeType) const;

  std::vector<UpgradeTypeInfo> UpgradeTypeInfos;
};

}  // namespace rl
