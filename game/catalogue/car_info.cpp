/*
 * Answers questions about one catalogue car and creates its game object. Upgrade searches walk the
 * six level lists in one fixed order, while ownership comes from the inventory service and texts
 * from the catalogue bridge. Creation is handed to a factory shared by all cars, which must be set
 * through SetCarFactory before InstantiateCar can succeed.
 */
#include "game/catalogue/car_info.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/inventory_service.h"

namespace rl {
namespace {

// A function-local static is built on first use, so the factory can be set even while other
// globals are still being initialised. It starts empty.
CarInfo::CarFactory& Factory() {
  static CarInfo::CarFactory factory;
  return factory;
}

}  // namespace

// The pointers lead into this car's own vectors, so they hold only while the car lives and its
// lists are not changed.
std::vector<const UpgradeInfo*> CarInfo::AllUpgrades() const {
  std::vector<const UpgradeInfo*> all;
  for (const auto* list : {&EngineUpgradesInfo, &TransmissionUpgradesInfo, &SuspensionUpgradesInfo,
                           &WheelsUpgradesInfo, &BreaksUpgradesInfo, &FuelUpgradesInfo})
    for (const auto& u : *list) all.push_back(&u);
  return all;
}

std::string CarInfo::LocalizedName() const {
  return CatalogueBridge::Get().LocalizedText(NameLocalizationKey);
}

std::string CarInfo::LocalizedDescription() const {
  return CatalogueBridge::Get().LocalizedText(DescriptionLocalizationKey);
}

const std::vector<UpgradeInfo>* CarInfo::GetUpgradeForType(UpgradeType upgradeType) const {
  switch (upgradeType) {
    case UpgradeType::Engine:
      return &EngineUpgradesInfo;
    case UpgradeType::Transmission:
      return &TransmissionUpgradesInfo;
    case UpgradeType::Suspension:
      return &SuspensionUpgradesInfo;
    case UpgradeType::Wheels:
      return &WheelsUpgradesInfo;
    case UpgradeType::Fuel:
      return &FuelUpgradesInfo;
    case UpgradeType::Breaks:
      return &BreaksUpgradesInfo;
    default:
      return nullptr;
  }
}

const UpgradeInfo* CarInfo::GetUpgradeById(const std::string& upgradeId) const {
  for (const UpgradeInfo* u : AllUpgrades())
    if (u->Id == upgradeId) return u;
  return nullptr;
}

// The list pointer is dereferenced unchecked because the loop names only kinds for which
// GetUpgradeForType returns a list. A kind added here needs a case there too.
UpgradeType CarInfo::GetUpgradeTypeById(const std::string& upgradeId) const {
  // List order, not enum order: brakes come before fuel, as in GetUpgradeById.
  for (UpgradeType t : {UpgradeType::Engine, UpgradeType::Transmission, UpgradeType::Suspension,
                        UpgradeType::Wheels, UpgradeType::Breaks, UpgradeType::Fuel})
    for (const auto& u : *GetUpgradeForType(t))
      if (u.Id == upgradeId) return t;
  return UpgradeType::None;
}

const UpgradeInfo* CarInfo::GetInstalledUpgradeForType(UpgradeType upgradeType) const {
  const auto* list = GetUpgradeForType(upgradeType);
  if (!list) return nullptr;
  // Overwritten at each owned level, so the last one in list order remains.
  const UpgradeInfo* installed = nullptr;
  InventoryService* service = InventoryService::Instance();
  // The whole list is walked: a gap (level 1 not owned) does not hide a higher owned level.
  for (const auto& u : *list)
    if (service->IsUpgradePurchased(Id, u.Id)) installed = &u;
  return installed;
}

GameObject* CarInfo::InstantiateCar() const {
  if (!Factory()) {
    Log::Error("Cannot create car {}: no car factory installed", Id);
    return nullptr;
  }
  GameObject* car = Factory()(*this);
  if (!car) Log::Error("Cannot create car {} from {}", Id, TemplatePath(Id));
  // Runs after the factory, when the new car already holds its assets, and also when creation
  // failed.
  Resources::UnloadUnusedAssets();
  return car;
}

// Replaces any earlier factory; an empty function puts InstantiateCar back on its error path.
void CarInfo::SetCarFactory(CarFactory factory) { Factory() = std::move(factory); }

}  // namespace rl
