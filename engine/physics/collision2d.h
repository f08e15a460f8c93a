#pragma once
// What a component is told when one of its colliders starts or stops touching another.
//
// Seen from the component receiving the callback, as in the engine the game was designed
// against: `collider`, `rigidbody` and `gameObject` are the OTHER side; `otherCollider` and
// `otherRigidbody` are this side's own. The pointers are valid during the callback only. On an
// exit whose other side was destroyed meanwhile, the other side's pointers are null.
#include <array>

#include "engine/core/math.h"

namespace rl {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;          // world position
  Vec2 normal;         // unit, pointing from the other collider toward this one
  float separation = 0;  // negative when overlapping
};

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // this side's collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body (null when static)
  Rigidbody2D* otherRigidbody = nullptr; // this side's body (null when static)
  GameObject* gameObject = nullptr;      // the other collider's object

  // Contact geometry when the touch began (exits carry none: contactCount 0).
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  Vec2 normal;            // from the other collider toward this one
  // Velocity of the other side minus this side's, at the first contact point, as they met.
  Vec2 relativeVelocity;
};

}  // namespace rl
