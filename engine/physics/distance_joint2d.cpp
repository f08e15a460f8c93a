/*
 * Turns the stored length settings into a Box2D distance joint, either a rigid rod or a rope with
 * slack. The setters store a value and call Rebuild, which reaches CreateJoint once the joint can
 * exist; that is where distance_ is applied and, in auto mode, overwritten.
 */
#include "engine/physics/distance_joint2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace rl {

void DistanceJoint2D::SetDistance(float d) {
  if (!(d >= b2_linearSlop) || !std::isfinite(d)) {
    Log::Error("Physics: distance joint on '{}' distance {} refused (must be at least {} m)",
               gameObject() ? gameObject()->name() : std::string("?"), d, b2_linearSlop);
    return;
  }
  distance_ = d;
  // Must go off before Rebuild, or CreateJoint would replace the new value with the measured gap.
  auto_distance_ = false;
  Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  auto_distance_ = on;
  Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  max_only_ = on;
  Rebuild();
}

float DistanceJoint2D::currentDistance() const {
  if (!live()) return distance_;
  b2Joint* j = joint();
  return b2Distance(j->GetAnchorA(), j->GetAnchorB());
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA,
                                      Vec2 anchorB) {
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = {anchorA.x, anchorA.y};
  def.localAnchorB = {anchorB.x, anchorB.y};
  // Anchors at world (0, 0) and (3, 4) give 5; coincident anchors give b2_linearSlop, not 0.
  if (auto_distance_) {
    float d = b2Distance(a->GetWorldPoint(def.localAnchorA), b->GetWorldPoint(def.localAnchorB));
    distance_ = std::max(d, b2_linearSlop);
  }
  def.length = distance_;
  def.maxLength = distance_;
  // Box2D 2.4 clamps lengths to at least b2_linearSlop; a rope may shorten down to that.
  def.minLength = max_only_ ? b2_linearSlop : distance_;
  // With no spring, the length limits alone act: equal limits hold a rod, unequal ones leave free
  // play between them.
  def.stiffness = 0;
  def.damping = 0;
  def.collideConnected = enableCollision();
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  return world.CreateJoint(&def);
}

}  // namespace rl
