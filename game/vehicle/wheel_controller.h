#pragma once
// The sensor on every wheel: counts ground contacts (the car is airborne when no wheel and not
// the body touches), throws dust in proportion to how much the tyre slips, and stretches this
// wheel's strut to follow it.
//
// Slip: the tyre's surface speed s = r * omega (omega from degrees per second). A wheel rolling
// cleanly has |s| equal to its speed over the ground; the excess is spin, and dust flies
// against the direction the tyre surface moves at the contact patch.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/vehicle/ground_hit.h"

namespace rl {

class Rigidbody2D;
class ParticleEmitter;
struct SuspensionItem;

class WheelController : public ComponentT<WheelController> {
 public:
  static constexpr const char* kGroundTag = "Ground";

  bool IsInTheAir() const { return _touchCount <= 0; }
  bool _isTouched() const { return _touchCount > 0; }
  // The last time this wheel came down on the ground.
  const GroundHit& groundHit() const { return _groundHit; }

  void SetParticleSystem(ParticleEmitter* system);
  void SetSuspensionItem(SuspensionItem* suspensionItem) { *_suspensionItem = suspensionItem; }
  // Strut follows the wheel: 1 at the rest position, longer as the wheel drops.
  void UpdateSuspenion();

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void RemapRefs(const RefRemapper& r) override;

  int32_t _touchCount = 0;
  float _radius = 0;
  Ref<Rigidbody2D> _rigidBody;
  Ref<ParticleEmitter> _particleSystem;
  float _delta = 0;
  Vec3 _particlesDelta{};
  // Emitter directions, degrees counterclockwise from +x: a tyre spinning forward throws dust
  // back and up, one spinning backward throws it forward and up.
  float _frontRotation = 150;
  float _backRotation = 30;
  Transient<SuspensionItem*> _suspensionItem;
  Vec3 _initialPostion{};  // rest position in the parent's coordinates
  GroundHit _groundHit;
};

}  // namespace rl
