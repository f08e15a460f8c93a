#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace rl {

namespace {
Vec2 LocalToParent(const Transform& t, Vec2 p) {
  Vec3 s = t.localScale();
  Vec3 lp = t.localPosition();
  return Vec2{lp.x, lp.y} + Vec2{p.x * s.x, p.y * s.y}.Rotated(t.localRotation());
}
Vec2 ParentToLocal(const Transform& t, Vec2 p) {
  Vec3 s = t.localScale();
  Vec3 lp = t.localPosition();
  Vec2 q = (p - Vec2{lp.x, lp.y}).Rotated(-t.localRotation());
  return {s.x != 0 ? q.x / s.x : 0.0f, s.y != 0 ? q.y / s.y : 0.0f};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = LocalToParent(*this, local);
  const Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* par = parent();
  return ParentToLocal(*this, par ? par->InverseTransformPoint(world) : world);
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
