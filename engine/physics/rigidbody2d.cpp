/*
 * Ties a game object to a Box2D body: enabling creates the body from the stored settings and the
 * object's pose, disabling removes it and saves its velocities. Setters keep their value in a
 * field and pass it to the body if there is one, so settings survive between bodies; getters for
 * motion and pose prefer the live body. Angles are degrees here and radians in Box2D. PhysicsWorld
 * reads the shared rt_ state on each step to apply moves, write poses back and notice changed
 * masses.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/finite_check.h"

namespace rl {

namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
// A value other than Kinematic or Static becomes a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

// rt_ is not in the list, so a copy does not take over the source's body and gets its own when
// enabled. The velocities copied are the stored ones, which may lag behind a moving source.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : ComponentT<Rigidbody2D>(o),
      type_(o.type_),
      mass_(o.mass_),
      use_auto_mass_(o.use_auto_mass_),
      has_center_(o.has_center_),
      center_(o.center_),
      velocity_(o.velocity_),
      angular_velocity_(o.angular_velocity_),
      gravity_scale_(o.gravity_scale_),
      linear_damping_(o.linear_damping_),
      angular_damping_(o.angular_damping_),
      freeze_rotation_(o.freeze_rotation_),
      simulated_(o.simulated_),
      can_sleep_(o.can_sleep_),
      detection_(o.detection_),
      interpolation_(o.interpolation_) {}

Rigidbody2D::~Rigidbody2D() {
  if (rt_->body) DestroyBody();
}

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

// Does nothing when a body already exists or the object has no world. The order inside matters:
// body, then fixtures, then mass, then joints, each building on the one before.
void Rigidbody2D::CreateBody() {
  if (rt_->body || !gameObject()) return;
  PhysicsWorld* w = PhysicsWorld::Of(*gameObject());
  if (!w) return;
  if (w->isLocked()) {
    Log::Error("Physics: rigid body on '{}' enabled during a physics step; skipped",
               gameObject()->name());
    return;
  }
  b2BodyDef def;
  def.type = ToB2(type_);
  Vec3 p = transform().position();
  float deg = transform().rotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(deg)) {
    // Box2D asserts on a body placed at NaN; start it at the origin and say so.
    Log::Error("Physics: '{}' has a pose that is not a number; its body starts at the origin",
               gameObject()->name());
    p = {0, 0, std::isfinite(p.z) ? p.z : 0};
    deg = 0;
    transform().SetPosition(p);
    transform().SetRotation(0);
  }
  def.position = {p.x, p.y};
  def.angle = deg * kDeg2Rad;
  def.linearVelocity = B2(velocity_);
  def.angularVelocity = angular_velocity_ * kDeg2Rad;
  def.linearDamping = linear_damping_;
  def.angularDamping = angular_damping_;
  def.gravityScale = gravity_scale_;
  def.fixedRotation = freeze_rotation_;
  def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
  def.allowSleep = can_sleep_;
  def.enabled = simulated_;
  // The step finds its way back from a joint's Box2D body to this component through this pointer.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  rt_->world = w;
  rt_->body = w->box2d().CreateBody(&def);
  // All three poses start equal, so the first step does not take the object as moved by game code,
  // and interpolation has no older pose to blend from.
  rt_->current = rt_->previous = {{p.x, p.y}, deg};
  rt_->written = rt_->current;
  w->AddBody(this);

  // Colliders enabled before us (on this object or below) were waiting for the body.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
    // A collider belongs to the nearest body above it, so one below a nested rigid body is left to
    // that body.
    if (!c->isActiveAndEnabled() || c->GetComponentInParent<Rigidbody2D>() != this) continue;
    if (c->rt_->body == this) continue;
    // Shapes it already holds elsewhere go first, so they are not left behind beside the new ones.
    if (c->hasShapes() || c->rt_->ownStatic) c->DestroyFixtures();
    c->CreateFixtures(rt_->body);
  }
  UpdateMass();
  // Joints that were waiting for this body are tried now, once it has its shapes and mass.
  w->BodyCreated(this);
}

void Rigidbody2D::DestroyBody() {
  // Disable, destroy and the destructor can all arrive here; the later calls find no body and
  // return.
  if (!rt_->body) return;
  PhysicsWorld* w = rt_->world;
  if (w->isLocked()) {
    Log::Error("Physics: rigid body on '{}' removed during a physics step; left in place",
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  // Keep the motion so that re-enabling carries on from here.
  velocity_ = V(rt_->body->GetLinearVelocity());
  angular_velocity_ = rt_->body->GetAngularVelocity() * kRad2Deg;
  // Joints go while both of their bodies still exist; Box2D would otherwise destroy them together
  // with the body.
  w->BodyDestroying(this);
  // Colliders first, one by one, so that every contact ends with its exit.
  auto colliders = rt_->colliders;
  // Loops over a copy, so rt_->colliders may change as each collider lets go. Those still listed
  // afterwards drop their handles before Box2D frees the fixtures.
  for (Collider2D* c : colliders) c->DestroyFixtures();
  for (Collider2D* c : rt_->colliders) c->ForgetFixtures();
  rt_->colliders.clear();
  // The world uses the body of each listed entry without a null check, so this one leaves the list
  // before its handle is cleared.
  w->RemoveBody(this);
  w->box2d().DestroyBody(rt_->body);
  rt_->body = nullptr;
  rt_->world = nullptr;
}

// Adding a collider twice has no effect. The mass is not recomputed here or in RemoveCollider;
// that takes a call to UpdateMass.
void Rigidbody2D::AddCollider(Collider2D* c) {
  if (std::find(rt_->colliders.begin(), rt_->colliders.end(), c) == rt_->colliders.end())
    rt_->colliders.push_back(c);
}

void Rigidbody2D::RemoveCollider(Collider2D* c) {
  rt_->colliders.erase(std::remove(rt_->colliders.begin(), rt_->colliders.end(), c),
                       rt_->colliders.end());
}

// Box2D derives mass, centre and inertia from fixture densities. With an explicit mass we
// keep Box2D's distribution and scale it: the inertia about the centre scales with the mass.
// With an explicit centre the inertia about the centroid is kept and moved to the new centre
// (parallel axes): Box2D stores I about the body origin, I = Ic + m·|c|².
void Rigidbody2D::UpdateMass() {
  b2Body* b = rt_->body;
  if (!b) return;
  // Counted up even for a body that is not dynamic, because the next step compares this number to
  // tell joints that the mass has changed.
  ++rt_->massVersion;
  if (b->GetType() != b2_dynamicBody) return;
  // Start again from the fixtures, otherwise an earlier override would be scaled a second time.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // Moves the inertia from the body origin to the centre of mass, where it can be scaled and later
  // shifted.
  float ic = md.I - md.mass * b2Dot(md.center, md.center);
  bool fromShapes = false;
  for (Collider2D* c : rt_->colliders)
    if (c->density() > 0 && c->hasShapes()) fromShapes = true;
  float mass = md.mass;
  // The stored mass also serves an automatic body without dense shapes. Example: shapes giving 2
  // kg and an inertia of 0.5, with a stored mass of 10, scale the inertia by 5 to 2.5.
  if (!use_auto_mass_ || !fromShapes) {
    float target = mass_;
    if (fromShapes && md.mass > 0) ic *= target / md.mass;
    mass = target;
  }
  if (!fromShapes) {
    md.center = b2Vec2_zero;
    ic = 0;
  }
  // A body needs some inertia to turn; a shapeless one gets that of a 0.5 m disc.
  if (!(ic > 1e-6f * mass)) ic = 0.5f * mass * 0.25f * 0.25f;
  if (has_center_) md.center = B2(center_);
  md.mass = mass;
  // Back to the body origin: 2.5 about a centre 0.5 m away at 10 kg gives 2.5 + 10 * 0.25 = 5.
  md.I = ic + mass * b2Dot(md.center, md.center);
  b->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type_ = t;
  if (rt_->body) {
    rt_->body->SetType(ToB2(t));
    // Box2D recomputes the mass from the fixtures when the type changes, which would lose an
    // explicit mass or centre.
    UpdateMass();
  }
}

// Box2D reports no mass for static and kinematic bodies, so those give the stored value.
float Rigidbody2D::mass() const {
  if (rt_->body && rt_->body->GetType() == b2_dynamicBody) return rt_->body->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negated comparison so that NaN is refused along with zero and negatives; the
  // second test stops infinity.
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Error("Physics: mass {} on '{}' refused (must be above 0)", kg,
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  // While automatic mass is on and there are dense shapes, the value is kept but has no effect.
  mass_ = kg;
  UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  use_auto_mass_ = on;
  UpdateMass();
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (rt_->body) return V(rt_->body->GetLocalCenter());
  return has_center_ ? center_ : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  if (!RequireFinite(*this, "centre of mass", local)) return;
  has_center_ = true;
  center_ = local;
  UpdateMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  has_center_ = false;
  UpdateMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (rt_->body) return V(rt_->body->GetWorldCenter());
  return transform().TransformPoint(centerOfMass());
}

float Rigidbody2D::inertia() const {
  if (!rt_->body) return 0;
  b2Body* b = rt_->body;
  // Box2D's figure is about the body origin; taking off the mass times the squared centre distance
  // gives the inertia about the centre of mass, the reverse of the last shift in UpdateMass.
  return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

Vec2 Rigidbody2D::velocity() const {
  return rt_->body ? V(rt_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!RequireFinite(*this, "velocity", v)) return;
  // Also stored, so a velocity set before the body exists becomes its starting velocity.
  velocity_ = v;
  if (rt_->body) rt_->body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
  return rt_->body ? rt_->body->GetAngularVelocity() * kRad2Deg : angular_velocity_;
}

void Rigidbody2D::SetAngularVelocity(float d) {
  if (!RequireFinite(*this, "angular velocity", d)) return;
  angular_velocity_ = d;
  if (rt_->body) rt_->body->SetAngularVelocity(d * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!RequireFinite(*this, "gravity scale", s)) return;
  gravity_scale_ = s;
  if (rt_->body) rt_->body->SetGravityScale(s);
}

void Rigidbody2D::SetLinearDamping(float d) {
  if (!RequireFinite(*this, "linear damping", d)) return;
  // Negative damping would speed the body up, so it is raised to 0.
  linear_damping_ = std::max(0.0f, d);
  if (rt_->body) rt_->body->SetLinearDamping(linear_damping_);
}

void Rigidbody2D::SetAngularDamping(float d) {
  if (!RequireFinite(*this, "angular damping", d)) return;
  angular_damping_ = std::max(0.0f, d);
  if (rt_->body) rt_->body->SetAngularDamping(angular_damping_);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  freeze_rotation_ = f;
  if (rt_->body) {
    rt_->body->SetFixedRotation(f);
    // Changing the flag makes Box2D rebuild the mass from the fixtures, so our overrides must be
    // applied again.
    UpdateMass();
  }
}

void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  // Without a body the stored flag is enough: CreateBody passes it on.
  if (!rt_->body || rt_->body->IsEnabled() == s) return;
  if (rt_->world->isLocked()) {
    Log::Error("Physics: simulated changed on '{}' during a physics step; ignored",
               gameObject()->name());
    return;
  }
  rt_->body->SetEnabled(s);  // turning off ends the body's contacts
  // Contact exits are otherwise delivered after a step; delivering here lets both sides hear of
  // them at once.
  if (!s) rt_->world->contacts().Deliver();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
  detection_ = m;
  if (rt_->body) rt_->body->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetCanSleep(bool s) {
  // Box2D wakes the body when sleeping is turned off.
  can_sleep_ = s;
  if (rt_->body) rt_->body->SetSleepingAllowed(s);
}

bool Rigidbody2D::IsSleeping() const { return rt_->body && !rt_->body->IsAwake(); }
// In Box2D this also zeroes the velocities and drops forces not yet applied.
void Rigidbody2D::Sleep() {
  if (rt_->body) rt_->body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (rt_->body) rt_->body->SetAwake(true);
}

// The live body is asked first because the transform may hold a pose blended between two steps.
Vec2 Rigidbody2D::position() const {
  if (rt_->body) return V(rt_->body->GetPosition());
  Vec3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return rt_->body ? rt_->body->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!RequireFinite(*this, "position", p)) return;
  if (!rt_->body) {
    transform().SetPosition({p.x, p.y, transform().position().z});
    return;
  }
  rt_->body->SetTransform(B2(p), rt_->body->GetAngle());
  rt_->body->SetAwake(true);
  // Both poses are set, so interpolation does not sweep the object across the jump.
  rt_->previous = rt_->current = {p, rotation()};
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!RequireFinite(*this, "rotation", degrees)) return;
  if (!rt_->body) {
    transform().SetRotation(degrees);
    return;
  }
  rt_->body->SetTransform(rt_->body->GetPosition(), degrees * kDeg2Rad);
  rt_->body->SetAwake(true);
  rt_->previous = rt_->current = {position(), degrees};
}

// Just records the target, and a later call before the step replaces it. At the next step a
// kinematic body gets the velocity that reaches it in one step (0.1 m at a step of 0.02 s is 5
// m/s); other types are placed there directly.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!RequireFinite(*this, "move target", p)) return;
  rt_->hasMove = true;
  rt_->movePosition = p;
}

// May be combined with MovePosition; if just one of them is pending, the body's current value
// stands in for the other.
void Rigidbody2D::MoveRotation(float degrees) {
  if (!RequireFinite(*this, "move rotation", degrees)) return;
  rt_->hasMoveRotation = true;
  rt_->moveRotation = degrees;
}

// An impulse changes the velocity at once, while a force acts over the next step: on 2 kg, an
// impulse of 10 adds 5 m/s, but a force of 10 over 0.02 s adds 0.1 m/s. Both wake the body;
// without a body the call is dropped.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!rt_->body || !RequireFinite(*this, "force", f)) return;
  if (mode == ForceMode2D::Impulse) rt_->body->ApplyLinearImpulseToCenter(B2(f), true);
  else rt_->body->ApplyForceToCenter(B2(f), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  if (!rt_->body) return;
  // The direction turns with the body: at 90 degrees, (1, 0) pushes along world (0, 1).
  AddForce(V(rt_->body->GetWorldVector(B2(f))), mode);
}

// The point is in world space; a push whose line misses the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 at, ForceMode2D mode) {
  if (!rt_->body || !RequireFinite(*this, "force", f) || !RequireFinite(*this, "force point", at))
    return;
  if (mode == ForceMode2D::Impulse) rt_->body->ApplyLinearImpulse(B2(f), B2(at), true);
  else rt_->body->ApplyForce(B2(f), B2(at), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!rt_->body || !RequireFinite(*this, "torque", t)) return;
  if (mode == ForceMode2D::Impulse) rt_->body->ApplyAngularImpulse(t, true);
  else rt_->body->ApplyTorque(t, true);
}

// Adds the spin's share to the linear velocity: at 2 rad/s, a point 0.5 m to the right of the
// centre moves up 1 m/s faster than the centre.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
  return rt_->body ? V(rt_->body->GetLinearVelocityFromWorldPoint(B2(p))) : Vec2{};
}

// Body space to world: at position (2, 0) turned by 90 degrees, local (1, 0) gives (2, 1). The
// path without a body applies rotation and position but no scale.
Vec2 Rigidbody2D::GetRelativePoint(Vec2 local) const {
  if (rt_->body) return V(rt_->body->GetWorldPoint(B2(local)));
  return position() + local.Rotated(rotation());
}

Vec2 Rigidbody2D::GetPoint(Vec2 world) const {
  if (rt_->body) return V(rt_->body->GetLocalPoint(B2(world)));
  // The inverse in reverse order: take off the position first, then turn back, so (2, 1) in the
  // same example returns to (1, 0).
  return (world - position()).Rotated(-rotation());
}

}  // namespace rl
