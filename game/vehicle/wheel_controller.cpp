/*
 * Tracks one wheel's contact with the ground, its slip and the stretch of its strut. Collision
 * callbacks keep _touchCount, the physics step turns spin and speed into _delta, and the frame
 * update feeds _delta to the dust emitter. Awake must run first, since it supplies the body and
 * radius that the slip depends on.
 */
#include "game/vehicle/wheel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "game/vehicle/suspension_upgrade_controller.h"

namespace rl {

void WheelController::SetParticleSystem(ParticleEmitter* system) { _particleSystem = system; }

void WheelController::RemapRefs(const RefRemapper& r) {
  r(_rigidBody);
  r(_particleSystem);
}

void WheelController::Awake() {
  _rigidBody = GetComponent<Rigidbody2D>();
  if (auto* circle = GetComponent<CircleCollider2D>()) _radius = circle->radius();
  _particlesDelta = Vec3{0, -_radius, 0};
}

void WheelController::FixedUpdate() {
  // In the air _delta keeps its last value; the contact test in Update is what stops the dust
  // then.
  if (_touchCount <= 0 || !_rigidBody) return;
  const float s = _radius * (_rigidBody->angularVelocity() / 360.0f * 2.0f * 3.14f);
  const float speed = _rigidBody->velocity().Length();
  const bool backward = s > 0;
  if (_particleSystem) _particleSystem->transform().SetRotation(backward ? _backRotation : _frontRotation);
  // Radius 0.5 at 720 degrees per second gives s = 6.28; at a speed of 5 the excess is 1.28. A
  // locked, sliding wheel gives a negative value and no dust.
  _delta = backward ? s - speed : -s - speed;
}

void WheelController::Update() {
  if (!_particleSystem) return;
  const bool emit = _touchCount > 0 && _delta > 0.02f;
  _particleSystem->emissionEnabled = emit;
  if (!emit) return;
  _particleSystem->rateOverTime = _delta * 30.0f;
  _particleSystem->startSpeed = FloatRange(std::max(2.7f, _delta));
  Transform& t = _particleSystem->transform();
  t.SetPosition(transform().position());
  // Starts from the hub set just above, so the offset doesn't pile up from frame to frame.
  t.SetLocalPosition(t.localPosition() + _particlesDelta);
}

void WheelController::UpdateSuspenion() {
  SuspensionItem* item = *_suspensionItem;
  if (!item || !item->SuspensionBody) return;
  const float strutY = item->SuspensionBody->transform().localPosition().y;
  const float rest = _initialPostion.y - strutY;
  // A strut authored at the wheel's own height has no length to stretch.
  if (std::fabs(rest) < 1e-6f) return;
  // With the strut at 1 and the wheel's rest at 0, a wheel at -0.5 gives -1.5 / -1 = 1.5.
  item->UpdateBodyScale((transform().localPosition().y - strutY) / rest);
}

void WheelController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kGroundTag)) return;
  // Only a wheel that was clear of the ground touches down; rolling onto the next chunk's
  // ground starts a contact too, but while the last one still holds.
  if (_touchCount++ == 0) RecordGroundHit(_groundHit, collision);
}

void WheelController::OnCollisionExit2D(const Collision2D& collision) {
  // Uses the same tag test as the enter callback, so that the two keep the count balanced.
  if (collision.gameObject && collision.gameObject->CompareTag(kGroundTag)) --_touchCount;
}

}  // namespace rl
