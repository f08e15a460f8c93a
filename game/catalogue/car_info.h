#pragma once
// One car of the catalogue: price, video reward, texts and the levels of its six upgrade
// kinds (index in a list = upgrade level). Read-only once loaded; the derived queries ask the
// inventory service each time, so they always reflect the current save.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/currency_info.h"
#include "game/catalogue/upgrade_info.h"
#include "game/catalogue/upgrade_type.h"

namespace rl {

class GameObject;

struct CarInfo {
  std::string Id;  // also the template "Objects/Cars/<Id>" and its CarController's Id
  int32_t Price = 0;
  int32_t RewardAdsValue = 0;
  std::shared_ptr<const CurrencyInfo> Currency;
  std::string NameLocalizationKey;
  std::string DescriptionLocalizationKey;
  std::vector<UpgradeInfo> EngineUpgradesInfo;
  std::vector<UpgradeInfo> TransmissionUpgradesInfo;
  std::vector<UpgradeInfo> SuspensionUpgradesInfo;
  std::vector<UpgradeInfo> WheelsUpgradesInfo;
  std::vector<UpgradeInfo> BreaksUpgradesInfo;
  std::vector<UpgradeInfo> FuelUpgradesInfo;

  // A fresh list of every upgrade level: engine, transmission, suspension, wheels, brakes, fuel.
  std::vector<const UpgradeInfo*> AllUpgrades() const;

  // Texts in the current language, looked up at each call.
  std::string LocalizedName() const;
  std::string LocalizedDescription() const;

  // The list of a kind; null for None and for values outside the six kinds.
  const std::vector<UpgradeInfo>* GetUpgradeForType(UpgradeType upgradeType) const;
  // The same by upgrade component class: the class names its kind as
  // `static constexpr UpgradeType kUpgradeType`; any other class gives null.
  template <class UpgradeComponent>
  const std::vector<UpgradeInfo>* GetUpgradeForType() const {
    if constexpr (requires { UpgradeComponent::kUpgradeType; })
      return GetUpgradeForType(UpgradeComponent::kUpgradeType);
    else
      return nullptr;
  }

  // First entry of AllUpgrades with that id, or null.
  const UpgradeInfo* GetUpgradeById(const std::string& upgradeId) const;
  // The kind whose list holds that id first (None when no list does).
  UpgradeType GetUpgradeTypeById(const std::string& upgradeId) const;
  // The last level of the kind that the player owns, or null when none is (or no such kind).
  // Walks the whole list: with levels 0 and 2 owned, level 2 is installed.
  const UpgradeInfo* GetInstalledUpgradeForType(UpgradeType upgradeType) const;

  // Creates the car from its template in the current scene through the factory the vehicle
  // code installs, then lets the resource loader drop what nobody holds. The caller owns the
  // returned object and takes its CarController from it. Null, with an error logged, when no
  // factory is installed or the factory fails.
  GameObject* InstantiateCar() const;

  using CarFactory = std::function<GameObject*(const CarInfo&)>;
  static void SetCarFactory(CarFactory factory);
  // The resource path of a car's template.
  static std::string TemplatePath(const std::string& carId) { return "Objects/Cars/" + carId; }
};

}  // namespace rl
