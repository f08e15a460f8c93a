/*
 * Manages the lifetime of a Box2D joint for the concrete joint classes, which supply CreateJoint.
 * OnEnable registers with the physics world and marks the joint as wanted; TryCreate then builds
 * it as soon as both bodies exist, and otherwise returns without one. Setters store their value
 * and go through Rebuild, so on a disabled joint they only change what the next enable will use.
 */
#include "engine/physics/joint2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/finite_check.h"

namespace rl {

namespace {
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Runtime state is left out: a copy starts with no world and no Box2D joint until its own
// OnEnable.
Joint2D::Joint2D(const Joint2D& o)
    : Component(o),
      connected_(o.connected_),
      to_world_(o.to_world_),
      anchor_(o.anchor_),
      connected_anchor_(o.connected_anchor_),
      auto_connected_anchor_(o.auto_connected_anchor_),
      enable_collision_(o.enable_collision_) {}

Joint2D::~Joint2D() {
  DestroyJoint();
  if (rt_->world) rt_->world->RemoveJoint(this);
}

void Joint2D::RemapRefs(const RefRemapper& r) { r(connected_); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Remembers that null was passed on purpose, since connected_ also reads as null once its body
  // has been destroyed.
  to_world_ = body == nullptr;
  Rebuild();
}

void Joint2D::SetAnchor(Vec2 local) {
  if (!RequireFinite(*this, "joint anchor", local)) return;
  anchor_ = local;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 local) {
  if (!RequireFinite(*this, "joint connected anchor", local)) return;
  connected_anchor_ = local;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  auto_connected_anchor_ = on;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  enable_collision_ = on;
  Rebuild();
}

Vec2 Joint2D::GetReactionForce(float timeStep) const {
  // The negated test also refuses NaN. Box2D multiplies the step's impulse by the inverse step: 2
  // N·s over 0.02 s gives 2 * 50 = 100 N.
  if (!rt_->joint || !(timeStep > 0)) return {};
  return V(rt_->joint->GetReactionForce(1.0f / timeStep));
}

float Joint2D::GetReactionTorque(float timeStep) const {
  if (!rt_->joint || !(timeStep > 0)) return 0;
  return rt_->joint->GetReactionTorque(1.0f / timeStep);
}

Vec2 Joint2D::reactionForce() const {
  return GetReactionForce(rt_->world ? rt_->world->lastStepDt() : 1.0f / 60.0f);
}

float Joint2D::reactionTorque() const {
  return GetReactionTorque(rt_->world ? rt_->world->lastStepDt() : 1.0f / 60.0f);
}

void Joint2D::OnEnable() {
  if (!gameObject()) return;
  PhysicsWorld* w = PhysicsWorld::Of(*gameObject());
  if (!w) return;
  rt_->world = w;
  rt_->wanted = true;
  w->AddJoint(this);
  TryCreate();
}

void Joint2D::OnDisable() {
  // Comes before the world pointer is cleared, because DestroyJoint needs that pointer to reach
  // Box2D.
  DestroyJoint();
  rt_->wanted = false;
  if (rt_->world) rt_->world->RemoveJoint(this);
  rt_->world = nullptr;
}

void Joint2D::OnDestroy() { OnDisable(); }

void Joint2D::Rebuild() {
  if (!rt_->wanted) return;
  DestroyJoint();
  TryCreate();
}

void Joint2D::TryCreate() {
  // An existing joint is kept, so repeated calls cannot create a second one.
  if (rt_->joint || !rt_->wanted || !rt_->world) return;
  PhysicsWorld& w = *rt_->world;
  Rigidbody2D* a = attachedRigidbody();
  if (!a) {
    Log::Error("Physics: joint on '{}' needs a Rigidbody2D on the same object",
               gameObject()->name());
    return;
  }
  Rigidbody2D* b = connected_.get();
  if (!b && !to_world_) return;                  // its body is gone
  if (!a->body() || (b && !b->body())) return;  // waits for the missing body
  if (b == a) {
    Log::Error("Physics: joint on '{}' is connected to its own body; not created",
               gameObject()->name());
    return;
  }
  // Box2D does not allow joints to be created while the world is stepping.
  if (w.isLocked()) {
    Log::Error("Physics: joint on '{}' changed during a physics step; not created",
               gameObject()->name());
    return;
  }
  b2Body* bb = b ? b->body() : w.groundBody();
  Vec2 anchorB = connected_anchor_;
  if (auto_connected_anchor_) {
    // Takes the own anchor to world space, then into B's frame. With unrotated bodies at (2, 0)
    // and (5, 0), anchor (1, 0) is world (3, 0), so anchorB is (-2, 0). The result is stored, and
    // recomputed from the current poses at each re-creation.
    b2Vec2 world = a->body()->GetWorldPoint({anchor_.x, anchor_.y});
    anchorB = V(bb->GetLocalPoint(world));
    connected_anchor_ = anchorB;
  }
  rt_->joint = CreateJoint(w.box2d(), a->body(), bb, anchor_, anchorB);
  if (rt_->joint) {
    // Notes the mass versions the joint was built with; the ground body has none, so 0 is stored.
    rt_->massVersionA = a->rt_->massVersion;
    rt_->massVersionB = b ? b->rt_->massVersion : 0;
  }
}

void Joint2D::DestroyJoint() {
  if (!rt_->joint) return;
  if (!rt_->world || rt_->world->isLocked()) {
    Log::Error("Physics: joint on '{}' removed during a physics step; left in place",
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  rt_->world->box2d().DestroyJoint(rt_->joint);
  rt_->joint = nullptr;
}

}  // namespace rl
