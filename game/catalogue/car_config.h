#pragma once
// The saved state of one car: owned or not, and the state of each of its upgrade levels. The
// upgrade lists are made from the catalogue when the entry is first made; a level added to
// the catalogue later is missing here until it is bought.
#include <deque>
#include <string>
#include <vector>

#include "game/catalogue/inventory_states.h"
#include "game/catalogue/upgrade_config.h"
#include "game/catalogue/upgrade_info.h"
#include "game/catalogue/upgrade_type.h"

namespace rl {

struct CarInfo;

class CarConfig {
 public:
  // A new entry: owned when the car is priced 0 or less, and so is each upgrade level.
  explicit CarConfig(const CarInfo& carInfo);

  std::string Id;
  CarState State = CarState::Closed;
  // Deques: entries handed out by reference stay valid when one is appended.
  std::deque<UpgradeConfig> EngineConfigs;
  std::deque<UpgradeConfig> TransmissionConfigs;
  std::deque<UpgradeConfig> SuspensionConfigs;
  std::deque<UpgradeConfig> WheelsConfigs;
  std::deque<UpgradeConfig> BreaksConfigs;
  std::deque<UpgradeConfig> FuelConfigs;

  // A fresh list of the live entries: engine, transmission, suspension, wheels, brakes, fuel.
  std::vector<UpgradeConfig*> AllUpgrades();
  std::vector<const UpgradeConfig*> AllUpgrades() const;

  // State of the first entry with that id; Closed when there is none.
  UpgradeState GetUpgradeState(const std::string& upgradeId) const;
  // First entry with that id, or null.
  UpgradeConfig* GetUpgradeConfig(const std::string& upgradeId);
  // The list that holds a kind's levels; null for None and unknown values.
  std::deque<UpgradeConfig>* ConfigsForType(UpgradeType upgradeType);

  // Owns the car when its catalogue price has dropped to 0 or less; never closes it.
  void UpdateLockState();

 private:
  friend class InventoryJson;
  CarConfig() = default;  // for the save reader
  static std::deque<UpgradeConfig> CreateUpgradeList(const std::vector<UpgradeInfo>& infos);
};

}  // namespace rl
