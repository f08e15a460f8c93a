#pragma once
// Position, rotation (degrees about z, counterclockwise) and scale of a game object, local to
// its parent. World values are composed through the parent chain on demand: the trees in this
// game are shallow, and nothing is cached that could go stale (each level keeps the sine and
// cosine of its rotation, looked up by the angle itself).
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

namespace rl {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  float localRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) { local_rotation_ = degrees; }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;

  // The world position without its depth: position()'s x and y, the parents' depths unread.
  Vec2 position2D() const;
  // Puts the object at a world point and rotation and keeps its depth. What it gives back is
  // the world pose the object now has, which the local values' rounding can leave a little
  // off what was asked. Bit for bit the same as SetPosition({p, position().z}),
  // SetRotation(degrees), then position() and rotation() read back, but with the parents
  // walked once each way instead of eight times: the physics layer places every moving body
  // this way at every step and every frame.
  struct Pose2D {
    Vec2 position;
    float rotation = 0;
  };
  Pose2D PlaceInWorld(Vec2 p, float degrees);

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const { return local.Rotated(rotation()); }
  Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }
  Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

 private:
  friend class GameObject;
  float WorldZ() const;
  // `v` turned by this transform's rotation (inverse: turned back), as Vec2::Rotated turns it.
  // Inline: every level of every world position comes through here, and the kept turn is
  // nearly always the one asked for, so a call cost more than the turn itself.
  Vec2 TurnedByLocalRotation(Vec2 v, bool inverse) const {
    uint32_t bits;
    std::memcpy(&bits, &local_rotation_, sizeof bits);
    if (bits != turn_.degreesBits) KeepTurn(bits);
    // Turning back is turning by the negated angle, whose cosine is the same and whose sine
    // is negated exactly: the very result Vec2::Rotated(-angle) gives.
    return v.RotatedBy(turn_.cos, inverse ? -turn_.sin : turn_.sin);
  }
  // Works out and keeps the turn of a rotation whose bits are `bits`.
  void KeepTurn(uint32_t bits) const;

  GameObject* owner_;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
  // The cosine and sine of the local rotation, kept because most rotations change far less
  // often than world positions are asked for: composing a position through the parents took a
  // sine and a cosine per level. Keyed by the angle's bits, so every result is the one
  // computing them afresh would give (-0 and 0 differ in the sine).
  struct Turn {
    uint32_t degreesBits = 0;  // +0 degrees
    float cos = 1, sin = 0;
  };
  mutable Turn turn_;
};

}  // namespace rl
