#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace rl {

// Box2D destroys a body's joints (and fixtures) with it; whatever still points at them must
// hear about it. Our own paths destroy joints and fixtures first, so this is the safety net.
class DestructionGuard : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->ForgetJoint();
  }
  void SayGoodbye(b2Fixture* fixture) override {
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (!c) return;
    auto& list = c->rt_->fixtures;
    list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
  }
};

namespace {
// A transform counts as moved by game code when it is this far from what physics wrote.
constexpr float kMovedEpsilon = 1e-4f;     // metres
constexpr float kTurnedEpsilon = 1e-3f;    // degrees
int Depth(const GameObject* g) {
  int d = 0;
  for (; g && g->parent(); g = g->parent()) ++d;
  return d;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})),
      contacts_(std::make_unique<ContactTracker>()),
      destruction_(std::make_unique<DestructionGuard>()) {
  world_->SetContactListener(contacts_.get());
  world_->SetDestructionListener(destruction_.get());
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects normally go before their scene's systems; anything still attached loses its
  // Box2D handles here rather than keeping dangling ones.
  for (Joint2D* j : joints_) {
    j->rt_->joint = nullptr;
    j->rt_->world = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->rt_->colliders) c->ForgetFixtures();
    rb->rt_->colliders.clear();
    rb->rt_->body = nullptr;
    rb->rt_->world = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const GameObject& go) {
  Scene* s = go.scene();
  if (!s) {
    Log::Error("Physics: '{}' is in no scene; it gets no physics", go.name());
    return nullptr;
  }
  return &s->System<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    Log::Error("Physics: gravity is not a number; kept");
    return;
  }
  world_->SetGravity({g.x, g.y});
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
  velocity_iterations_ = std::max(1, velocity);
  position_iterations_ = std::max(1, position);
}

bool PhysicsWorld::isLocked() const { return world_->IsLocked(); }

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  bodies_.push_back(rb);
  bodies_sorted_ = false;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void PhysicsWorld::BodyCreated(Rigidbody2D* rb) {
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint2D* j = joints_[i];
    if (!j->rt_->joint && (j->attachedRigidbody() == rb || j->connectedBody() == rb))
      j->TryCreate();
  }
}

void PhysicsWorld::BodyDestroying(Rigidbody2D* rb) {
  b2Body* b = rb->body();
  for (Joint2D* j : joints_)
    if (j->rt_->joint && (j->rt_->joint->GetBodyA() == b || j->rt_->joint->GetBodyB() == b))
      j->DestroyJoint();
}

void PhysicsWorld::SortBodies() {
  // Parents before children: writing a parent's pose moves its children's world poses, so a
  // child must be written after its parent.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody2D* a, Rigidbody2D* b) {
    return Depth(a->gameObject()) < Depth(b->gameObject());
  });
  for (Rigidbody2D* rb : bodies_) {
    GameObject* up = rb->gameObject()->parent();
    rb->rt_->nested = up && up->GetComponentInParent<Rigidbody2D>() != nullptr;
  }
  bodies_sorted_ = true;
}

void PhysicsWorld::SyncMovedTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    auto& rt = *rb->rt_;
    b2Body* b = rt.body;
    Transform& tf = rb->transform();
    Vec2 p = tf.position2D();
    float deg = tf.rotation();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(deg)) {
      // A NaN pose would reach Box2D's broad-phase asserts: keep the body, put the object back.
      Log::Error("Physics: '{}' was moved to a pose that is not a number; put back",
                 rb->gameObject()->name());
      const float z = tf.position().z;
      tf.SetPosition({rt.written.p.x, rt.written.p.y, std::isfinite(z) ? z : 0});
      tf.SetRotation(rt.written.deg);
      continue;
    }
    if (Vec2::Distance(p, rt.written.p) > kMovedEpsilon ||
        std::fabs(deg - rt.written.deg) > kTurnedEpsilon) {
      b->SetTransform({p.x, p.y}, deg * kDeg2Rad);
      b->SetAwake(true);
      rt.previous = rt.current = rt.written = {p, deg};
    }
    if (rt.hasMove || rt.hasMoveRotation) {
      b2Vec2 target = rt.hasMove ? b2Vec2{rt.movePosition.x, rt.movePosition.y} : b->GetPosition();
      float angle = rt.hasMoveRotation ? rt.moveRotation * kDeg2Rad : b->GetAngle();
      if (b->GetType() == b2_kinematicBody) {
        // Sweep there in one step so that the kinematic body pushes what is in its way.
        float inv = 1.0f / last_dt_;
        b->SetLinearVelocity(inv * (target - b->GetPosition()));
        b->SetAngularVelocity((angle - b->GetAngle()) * inv);
      } else {
        b->SetTransform(target, angle);
      }
      b->SetAwake(true);
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    auto& rt = *rb->rt_;
    b2Body* b = rt.body;
    if (rt.hasMove || rt.hasMoveRotation) {
      if (b->GetType() == b2_kinematicBody) {
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
      }
      rt.hasMove = rt.hasMoveRotation = false;
    }
    rt.previous = rt.current;
    // An unmoved body keeps its pose, unless a parent body may have carried its object along.
    if ((!b->IsAwake() || !b->IsEnabled()) && !rt.nested) continue;
    const b2Transform& x = b->GetTransform();
    rt.current = {{x.p.x, x.p.y}, b->GetAngle() * kRad2Deg};
    if (!rt.nested && rt.current.p == rt.written.p && rt.current.deg == rt.written.deg) continue;
    const Transform::Pose2D back = rb->transform().PlaceInWorld(rt.current.p, rt.current.deg);
    rt.written = {back.position, back.rotation};
  }
}

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0)) return;
  if (!bodies_sorted_) SortBodies();
  last_dt_ = dt;
  SyncMovedTransforms();
  for (Joint2D* j : joints_) {
    auto& jr = *j->rt_;
    if (!jr.joint) continue;
    auto* a = reinterpret_cast<Rigidbody2D*>(jr.joint->GetBodyA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Rigidbody2D*>(jr.joint->GetBodyB()->GetUserData().pointer);
    uint32_t va = a ? a->rt_->massVersion : 0, vb = b ? b->rt_->massVersion : 0;
    if (va != jr.massVersionA || vb != jr.massVersionB) {
      jr.massVersionA = va;
      jr.massVersionB = vb;
      j->OnMassChanged();
    }
  }
  world_->Step(dt, velocity_iterations_, position_iterations_);
  ++steps_;
  WriteBack();
  contacts_->Deliver();
}

void PhysicsWorld::Interpolate(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (!bodies_sorted_) SortBodies();
  for (Rigidbody2D* rb : bodies_) {
    auto& rt = *rb->rt_;
    bool blend = rb->interpolation() == RigidbodyInterpolation2D::Interpolate;
    // A body under another body is rewritten whatever it does: its parent has just moved it.
    if (!rt.nested && (!blend || (rt.previous.p == rt.current.p && rt.previous.deg == rt.current.deg)))
      continue;
    float t = blend ? alpha : 1.0f;
    Vec2 p = Vec2::Lerp(rt.previous.p, rt.current.p, t);
    float deg = rt.previous.deg + (rt.current.deg - rt.previous.deg) * t;
    const Transform::Pose2D back = rb->transform().PlaceInWorld(p, deg);
    rt.written = {back.position, back.rotation};
  }
}

}  // namespace rl
