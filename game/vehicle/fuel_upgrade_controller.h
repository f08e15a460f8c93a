#pragma once
// One fuel tank level: its size, which is also what a set-up or a canister fills it to.
#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {

class FuelUpgradeController : public ComponentT<FuelUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Fuel;

  float Capacity = 40;
};

}  // namespace rl
