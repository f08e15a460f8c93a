#include "engine/core/transform.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"

namespace rl {

void Transform::KeepTurn(uint32_t bits) const {
  const float r = local_rotation_ * kDeg2Rad;
  turn_ = {bits, std::cos(r), std::sin(r)};
}

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  const Vec2 p = Vec2{local_position_.x, local_position_.y} +
                 TurnedByLocalRotation({local.x * local_scale_.x, local.y * local_scale_.y}, false);
  const Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* par = parent();
  const Vec2 p = par ? par->InverseTransformPoint(world) : world;
  const Vec2 q = TurnedByLocalRotation(p - Vec2{local_position_.x, local_position_.y}, true);
  return {local_scale_.x != 0 ? q.x / local_scale_.x : 0.0f,
          local_scale_.y != 0 ? q.y / local_scale_.y : 0.0f};
}

// The world depth alone: position() of the parent would compose its x and y too, once per
// level of the chain, which made a deep object's position cost the square of its depth.
// Summed from the root down, as composing whole positions did.
float Transform::WorldZ() const {
  const Transform* par = parent();
  return par ? par->WorldZ() + local_position_.z : local_position_.z;
}

Vec3 Transform::position() const {
  const Transform* par = parent();
  if (!par) return local_position_;
  Vec2 p = par->TransformPoint({local_position_.x, local_position_.y});
  return {p.x, p.y, par->WorldZ() + local_position_.z};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* par = parent();
  if (!par) {
    local_position_ = world;
    return;
  }
  Vec2 l = par->InverseTransformPoint({world.x, world.y});
  local_position_ = {l.x, l.y, world.z - par->WorldZ()};
}

Vec2 Transform::position2D() const {
  const Transform* par = parent();
  const Vec2 local{local_position_.x, local_position_.y};
  return par ? par->TransformPoint(local) : local;
}

// Each step below is the expression of the call it stands for (position, SetPosition,
// SetRotation, position, rotation), in their order, so that every bit comes out as theirs.
Transform::Pose2D Transform::PlaceInWorld(Vec2 p, float degrees) {
  const Transform* par = parent();
  if (!par) {
    local_position_ = {p.x, p.y, local_position_.z};
    local_rotation_ = degrees - 0.0f;
    return {p, local_rotation_ + 0.0f};
  }
  const float parentZ = par->WorldZ();
  const float worldZ = parentZ + local_position_.z;
  const Vec2 l = par->InverseTransformPoint(p);
  local_position_ = {l.x, l.y, worldZ - parentZ};
  const float parentDegrees = par->rotation();
  local_rotation_ = degrees - parentDegrees;
  return {par->TransformPoint(l), local_rotation_ + parentDegrees};
}

float Transform::rotation() const {
  const Transform* par = parent();
  return local_rotation_ + (par ? par->rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* par = parent();
  local_rotation_ = worldDegrees - (par ? par->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
  const Transform* par = parent();
  Vec2 s{local_scale_.x, local_scale_.y};
  if (!par) return s;
  Vec2 ps = par->lossyScale();
  return {s.x * ps.x, s.y * ps.y};
}

}  // namespace rl
