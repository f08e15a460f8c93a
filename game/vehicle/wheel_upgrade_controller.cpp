/*
 * Looks up the rigid bodies of a wheel set and gives its colliders their surface. Empty wheel
 * slots, and wheels without the needed component, are skipped.
 */
#include "game/vehicle/wheel_upgrade_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_material2d.h"
#include "engine/physics/rigidbody2d.h"

namespace rl {

Rigidbody2D* WheelUpgradeController::GetWheelByIndex(size_t index) const {
  if (index >= Wheels.size() || !Wheels[index]) return nullptr;
  return Wheels[index]->GetComponent<Rigidbody2D>();
}

// Skipped wheels leave no gap, so a position in this list may differ from the wheel index; use
// GetWheelByIndex where the index matters.
std::vector<Rigidbody2D*> WheelUpgradeController::GetWheels() const {
  std::vector<Rigidbody2D*> out;
  for (const auto& wheel : Wheels)
    if (wheel)
      if (auto* body = wheel->GetComponent<Rigidbody2D>()) out.push_back(body);
  return out;
}

void WheelUpgradeController::Init() {
  // One material is shared by the whole set, built from the friction and bounce held at this
  // moment; later changes to those fields need another Init.
  auto material = PhysicsMaterial2D::Create(Id() + "_Material", Friction, Bouncinnes);
  for (const auto& wheel : Wheels)
    if (wheel)
      if (auto* collider = wheel->GetComponent<Collider2D>()) collider->SetSharedMaterial(material);
}

}  // namespace rl
