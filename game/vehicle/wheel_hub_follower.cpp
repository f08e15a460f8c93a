/*
 * Copies one wheel's world position and rotation to its own object in LateUpdate, after the
 * frame's Update calls; without a car or such a wheel, it stays put.
 */
#include "game/vehicle/wheel_hub_follower.h"

#include "engine/core/game_object.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/wheel_controller.h"

namespace rl {

void WheelHubFollower::RemapRefs(const RefRemapper& r) { r(car); }

void WheelHubFollower::LateUpdate() {
  if (!car || wheelIndex >= car->wheelsControllers().size()) return;
  WheelController* wheel = car->wheelsControllers()[wheelIndex];
  if (!wheel) return;
  transform().SetPosition(wheel->transform().position());
  transform().SetRotation(wheel->transform().rotation());
}

}  // namespace rl
