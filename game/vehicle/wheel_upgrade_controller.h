#pragma once
// One wheel set: its wheel objects (one per wheel index), their grip and bounce, and the
// set's factor on the drive torque (bigger, grippier tyres put more of the engine down).
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {

class Rigidbody2D;

class WheelUpgradeController : public ComponentT<WheelUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Wheels;

  float EngineTorqueMultiplier = 1.05f;
  float WheelMass = 30;
  float Friction = 0.8f;
  float Bouncinnes = 0;
  std::vector<Ref<GameObject>> Wheels;

  // The rigid body of wheel `index`, or null when there is no such wheel or it has none.
  Rigidbody2D* GetWheelByIndex(size_t index) const;
  std::vector<Rigidbody2D*> GetWheels() const;

  // Gives every wheel one fresh surface material named after the set.
  void Init() override;
  void Start() override { Init(); }

  void RemapRefs(const RefRemapper& r) override { r(Wheels); }
};

}  // namespace rl
