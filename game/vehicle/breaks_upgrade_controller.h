#pragma once
// One brake level: the torque with which every wheel motor holds its wheel while braking.
#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {

class BreaksUpgradeController : public ComponentT<BreaksUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Breaks;

  float BreakTorque = 0;
};

}  // namespace rl
