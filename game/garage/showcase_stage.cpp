#include "game/garage/showcase_stage.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/physics/wheel_joint2d.h"
#include "game/vehicle/breaks_upgrade_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/wheel_controller.h"

namespace rl {

namespace {
// Just above the floor, so the first contact is a touch rather than an overlap.
constexpr float kFloorGap = 0.004f;
constexpr float kParkingTorque = 50;
}  // namespace

void ShowcaseStage::Present(CarController* car) {
  _car = car;
  _fade = 0;
  _tintDirty = true;
  // A car set up again stands at once; one shown for the first time installs its upgrades on
  // its own first frame, and stands then.
  _settlePending = true;
  if (car && !car->wheelsControllers().empty()) Settle(car);
}

void ShowcaseStage::Settle(CarController* car) {
  if (!car) return;
  float lowest = std::numeric_limits<float>::max();
  for (const auto& wheel : car->wheelsControllers()) {
    if (!wheel || !wheel->gameObject()->activeInHierarchy()) continue;
    float radius = wheel->_radius;
    if (auto* circle = wheel->GetComponent<CircleCollider2D>()) radius = circle->radius();
    lowest = std::min(lowest, wheel->transform().position().y - radius);
  }
  if (lowest == std::numeric_limits<float>::max()) return;
  Vec3 p = car->transform().position();
  p.y += _floorY + kFloorGap - lowest;
  car->transform().SetPosition(p);
  for (Rigidbody2D* body : car->gameObject()->GetComponentsInChildren<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  // Parked: the wheels held by their motors, so the car never creeps across the platform.
  // Nothing drives them in the garage (the run state is Menu), so the hold stays.
  const float hold = car->currentBreaks() ? car->currentBreaks()->BreakTorque : kParkingTorque;
  for (const auto& joint : car->_wheelsJoints) {
    if (!joint) continue;
    joint->SetMotor({0, std::max(hold, kParkingTorque)});
    joint->SetUseMotor(true);
  }
}

void ShowcaseStage::LateUpdate() {
  Frame();
  if (_settlePending && _car && _car->started()) {
    _settlePending = false;
    Settle(_car);
  }
  if (_fade < 1) {
    _fade = _fadeTime > 0 ? std::min(1.0f, _fade + Time::unscaledDeltaTime() / _fadeTime) : 1.0f;
    _tintDirty = true;
  }
  const bool locked = _locker && _locker->activeSelf();
  // Ease out: most of the light comes early, the last of it settles gently.
  const float eased = 1 - (1 - _fade) * (1 - _fade);
  Color tint = locked ? _lockedTint : Color::White();
  const float light = _fadeStart + (1 - _fadeStart) * eased;
  tint = Color(tint.r * light, tint.g * light, tint.b * light, 1);
  if (_tintDirty || !(tint == _appliedTint)) ApplyTint(tint);
}

void ShowcaseStage::Frame() {
  if (!_camera) return;
  const float height = 2 * _camera->orthographicSize;
  const float width = height * _camera->aspect();
  const Vec3 spot = transform().position();
  Vec3 at = _camera->transform().position();
  at.x = spot.x + (0.5f - _carScreenX) * width;
  at.y = _floorY + (0.5f - _floorScreenY) * height;
  _camera->transform().SetPosition(at);
}

void ShowcaseStage::ApplyTint(Color tint) {
  _appliedTint = tint;
  _tintDirty = false;
  if (!_car) return;
  for (ShapeRenderer* look : _car->gameObject()->GetComponentsInChildren<ShapeRenderer>(true))
    look->tint = tint;
}

void ShowcaseStage::RemapRefs(const RefRemapper& r) {
  r(_camera);
  r(_locker);
  r(_car);
}

}  // namespace rl
