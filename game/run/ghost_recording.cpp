/*
 * Turns the live car into samples, and samples back into a pose for any moment. The car's physics
 * bodies are read once per sample, with wheels stored relative to the body; playback finds the two
 * samples around a time and blends them. A sample carries no time of its own: its index in the
 * list gives it.
 */
#include "game/run/ghost_recording.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/vehicle/breaks_upgrade_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "game/vehicle/wheel_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"

namespace rl {

namespace {

GhostPose Lerp(const GhostPose& a, const GhostPose& b, float t) {
  GhostPose p;
  p.position = Vec2::Lerp(a.position, b.position, t);
  p.rotation = mathf::LerpUnclamped(a.rotation, b.rotation, t);
  // The smaller wheel count wins, so two samples that disagree never index past the shorter list.
  p.wheels.resize(std::min(a.wheels.size(), b.wheels.size()));
  for (size_t i = 0; i < p.wheels.size(); ++i) {
    p.wheels[i].position = Vec2::Lerp(a.wheels[i].position, b.wheels[i].position, t);
    p.wheels[i].rotation = mathf::LerpUnclamped(a.wheels[i].rotation, b.wheels[i].rotation, t);
  }
  return p;
}

}  // namespace

GhostPose GhostPose::Of(const CarController& car) {
  GhostPose pose;
  const Rigidbody2D* body = car.rigidbody();
  if (!body) return pose;
  pose.position = body->position();
  pose.rotation = body->rotation();
  for (const auto& wheel : car.wheelsControllers()) {
    const Rigidbody2D* hub = wheel ? wheel->GetComponent<Rigidbody2D>() : nullptr;
    GhostWheelPose w;
    if (hub) {
      // Undoes the body's own turn: with the body at 90 degrees, a hub one metre above it in the
      // world is stored as (1, 0).
      w.position = (hub->position() - pose.position).Rotated(-pose.rotation);
      w.rotation = hub->rotation() - pose.rotation;
    }
    // A missing wheel or hub still pushes a zero pose, so later wheels keep their index.
    pose.wheels.push_back(w);
  }
  return pose;
}

namespace {

template <class T>
uint8_t IndexOf(const std::vector<Ref<T>>& levels, const T* installed) {
  // The result must fit a byte; a level beyond index 254 or not in the list reads as 0.
  for (size_t i = 0; i < levels.size() && i < 255; ++i)
    if (levels[i] == installed) return static_cast<uint8_t>(i);
  return 0;
}

}  // namespace

GhostLooks GhostLooks::Of(const CarController& car) {
  GhostLooks l;
  l.engine = IndexOf(car._engineUpgrades, car.currentEngine());
  l.transmission = IndexOf(car._transmissionUpgrades, car.currentTransmission());
  l.suspension = IndexOf(car._suspensionUpgrades, car.currentSuspension());
  l.wheels = IndexOf(car._wheelsUpgrades, car.currentWheels());
  l.breaks = IndexOf(car._breaksUpgrades, car.currentBreaks());
  l.fuel = IndexOf(car._fuelUpgrades, car.currentFuel());
  return l;
}

float GhostRecording::duration() const {
  // Counts the gaps between samples: 21 poses last one second.
  return poses.size() < 2 ? 0.0f : static_cast<float>(poses.size() - 1) * kSampleInterval;
}

GhostPose GhostRecording::PoseAt(float seconds) const {
  if (poses.empty()) return {};
  const float at = seconds * kSampleRate;
  if (!(at > 0)) return poses.front();  // also NaN
  // For 0.12 s, at is 2.4: samples 2 and 3, blended 0.4 of the way.
  const size_t i = static_cast<size_t>(at);
  if (i + 1 >= poses.size()) return poses.back();
  return Lerp(poses[i], poses[i + 1], at - static_cast<float>(i));
}

}  // namespace rl
