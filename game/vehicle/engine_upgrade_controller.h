#pragma once
// One engine level: drive torque, wheel speed limits, fuel use and throttle response.
#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {

class EngineUpgradeController : public ComponentT<EngineUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Engine;

  float MaxTorque = 0;
  float BoostSensivity = 1;
  float MaxWheelRPM = 0;         // forward limit, revolutions per minute
  float ReverseMaxWheelRPM = 0;  // reverse limit, revolutions per minute
  float FuelConsumption = 1;     // units per second of play

  // Motor speeds in degrees per second; forward turns the wheels clockwise, hence negative.
  float AngleMaxSpeedForward() const { return MaxWheelRPM / -60.0f * 360.0f; }
  float AngleMaxSpeedReverse() const { return ReverseMaxWheelRPM / 60.0f * 360.0f; }
};

}  // namespace rl
