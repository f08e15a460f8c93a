/*
 * Builds a car's progress entry from its catalogue record and answers lookups over its upgrades.
 * Construction turns each catalogue upgrade into an entry with the same id. Lookups by id go
 * through AllUpgrades, which gathers pointers into the six lists, so a change made through a
 * returned pointer lands in the entry itself. UpdateLockState consults the catalogue again later,
 * for the car's own price only and not for its upgrades.
 */
#include "game/catalogue/car_config.h"

#include "game/catalogue/car_info.h"
#include "game/catalogue/cars_settings.h"

namespace rl {

CarConfig::CarConfig(const CarInfo& carInfo)
    : Id(carInfo.Id),
      State(carInfo.Price <= 0 ? CarState::Opened : CarState::Closed),
      EngineConfigs(CreateUpgradeList(carInfo.EngineUpgradesInfo)),
      TransmissionConfigs(CreateUpgradeList(carInfo.TransmissionUpgradesInfo)),
      SuspensionConfigs(CreateUpgradeList(carInfo.SuspensionUpgradesInfo)),
      WheelsConfigs(CreateUpgradeList(carInfo.WheelsUpgradesInfo)),
      BreaksConfigs(CreateUpgradeList(carInfo.BreaksUpgradesInfo)),
      FuelConfigs(CreateUpgradeList(carInfo.FuelUpgradesInfo)) {}

// Entries keep the order of the catalogue list. Prices 0, 100, 200 give Opened, Closed, Closed.
std::deque<UpgradeConfig> CarConfig::CreateUpgradeList(const std::vector<UpgradeInfo>& infos) {
  std::deque<UpgradeConfig> list;
  for (const auto& info : infos)
    list.emplace_back(info.Id, info.Price <= 0 ? UpgradeState::Opened : UpgradeState::Closed);
  return list;
}

// The fixed order of the lists decides which entry wins when an id occurs twice, since both
// lookups below stop at the first match.
std::vector<UpgradeConfig*> CarConfig::AllUpgrades() {
  std::vector<UpgradeConfig*> all;
  for (auto* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs,
                     &BreaksConfigs, &FuelConfigs})
    for (auto& u : *list) all.push_back(&u);
  return all;
}

std::vector<const UpgradeConfig*> CarConfig::AllUpgrades() const {
  std::vector<const UpgradeConfig*> all;
  for (const auto* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs,
                           &BreaksConfigs, &FuelConfigs})
    for (const auto& u : *list) all.push_back(&u);
  return all;
}

// An id without an entry reads the same as one not bought; GetUpgradeConfig tells the two apart by
// returning null.
UpgradeState CarConfig::GetUpgradeState(const std::string& upgradeId) const {
  for (const UpgradeConfig* u : AllUpgrades())
    if (u->Id == upgradeId) return u->State;
  return UpgradeState::Closed;
}

UpgradeConfig* CarConfig::GetUpgradeConfig(const std::string& upgradeId) {
  for (UpgradeConfig* u : AllUpgrades())
    if (u->Id == upgradeId) return u;
  return nullptr;
}

std::deque<UpgradeConfig>* CarConfig::ConfigsForType(UpgradeType upgradeType) {
  switch (upgradeType) {
    case UpgradeType::Engine:
      return &EngineConfigs;
    case UpgradeType::Transmission:
      return &TransmissionConfigs;
    case UpgradeType::Suspension:
      return &SuspensionConfigs;
    case UpgradeType::Wheels:
      return &WheelsConfigs;
    case UpgradeType::Fuel:
      return &FuelConfigs;
    case UpgradeType::Breaks:
      return &BreaksConfigs;
    default:
      return nullptr;
  }
}

void CarConfig::UpdateLockState() {
  // A car made free by a catalogue update becomes owned; a price rise never takes it away.
  const CarInfo* info = CarsSettings::Instance().GetCarInfoById(Id);
  // A car that has left the catalogue gives null here and keeps its saved state.
  if (info && info->Price <= 0) State = CarState::Opened;
}

}  // namespace rl
