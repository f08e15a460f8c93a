/*
 * Keeps a collider component and its Box2D fixtures in step. Attach finds the body to use, either
 * a parent Rigidbody2D's or a static one of its own, and CreateFixtures fills it with the shapes
 * that the subclass's BuildShapes produces; DestroyFixtures undoes both. Material, density, filter
 * and trigger changes go straight to the live fixtures, while geometry changes rebuild them
 * through Refresh. The live state is in rt_, and fixtures and bodies may not be created or
 * destroyed while the world is locked in a step.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/finite_check.h"

namespace rl {

namespace {
const PhysicsMaterial2D& DefaultMaterial() {
  static const PhysicsMaterial2D m{"Default", 0.4f, 0.0f};
  return m;
}
// Box2D takes any float here, and a NaN spreads into every position it touches.
float SaneMaterialValue(float v, float fallback) {
  // NaN and infinity give the fallback, while a negative value becomes 0.
  if (!std::isfinite(v)) return fallback;
  return v < 0 ? 0 : v;
}
b2Filter ToB2(const CollisionFilter2D& f) {
  b2Filter out;
  out.categoryBits = f.categoryBits;
  out.maskBits = f.maskBits;
  out.groupIndex = f.groupIndex;
  return out;
}
}  // namespace

// Copies the settings only. rt_ is left out, so the copy does not take over the original's
// fixtures and gets its own when it attaches.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      offset_(o.offset_),
      is_trigger_(o.is_trigger_),
      density_(o.density_),
      material_(o.material_),
      filter_(o.filter_) {}

Collider2D::~Collider2D() {
  // Normally OnDisable/OnDestroy already let go; this covers a component freed without them.
  if (!rt_->fixtures.empty() || rt_->ownStatic) DestroyFixtures();
}

float Collider2D::friction() const { return (material_ ? *material_ : DefaultMaterial()).friction; }
float Collider2D::bounciness() const {
  return (material_ ? *material_ : DefaultMaterial()).bounciness;
}

void Collider2D::SetOffset(Vec2 o) {
  if (!RequireFinite(*this, "collider offset", o)) return;
  offset_ = o;
  Refresh();
}

void Collider2D::SetIsTrigger(bool t) {
  is_trigger_ = t;
  for (b2Fixture* f : rt_->fixtures) f->SetSensor(t);
}

void Collider2D::SetDensity(float d) {
  // Written as !(d >= 0) so that NaN, which fails every comparison, is refused along with
  // negatives; isfinite then catches infinity.
  if (!(d >= 0) || !std::isfinite(d)) {
    Log::Error("Physics: density {} on '{}' refused (must be 0 or more)", d,
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  density_ = d;
  for (b2Fixture* f : rt_->fixtures) f->SetDensity(d);
  // Box2D does not recompute a body's mass when a fixture's density changes.
  if (rt_->body) rt_->body->UpdateMass();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  float fr = SaneMaterialValue(friction(), 0.4f), bo = SaneMaterialValue(bounciness(), 0.0f);
  for (b2Fixture* f : rt_->fixtures) {
    f->SetFriction(fr);
    f->SetRestitution(bo);
  }
  // Contacts mix the two fixtures' values when they begin: refresh the running ones.
  if (!rt_->fixtures.empty())
    for (b2ContactEdge* e = rt_->fixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
      // The list covers the whole body, which may carry other colliders too, so only contacts
      // involving our fixtures are reset.
      b2Contact* c = e->contact;
      for (b2Fixture* f : rt_->fixtures)
        if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
          c->ResetFriction();
          c->ResetRestitution();
        }
    }
}

void Collider2D::SetFilter(const CollisionFilter2D& f) {
  filter_ = f;
  for (b2Fixture* fx : rt_->fixtures) fx->SetFilterData(ToB2(f));
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rt_->body; }

bool Collider2D::IsTouching(const Collider2D& other) const {
  return rt_->world && rt_->world->contacts().IsTouching(*this, other);
}

void Collider2D::Refresh() {
  // Nothing is built yet, so there is nothing to replace; the next Attach reads the new values.
  if (rt_->fixtures.empty() && !rt_->ownStatic) return;
  // New geometry ends the old contacts for both sides; the touch, if it goes on, begins again
  // on the next step.
  rt_->rebuilding = true;
  // Contacts are delivered inside this call, so the flag is still set when the exits go out.
  DestroyFixtures();
  rt_->rebuilding = false;
  Attach();
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { DestroyFixtures(); }
void Collider2D::OnDestroy() { DestroyFixtures(); }

void Collider2D::Attach() {
  if (!gameObject() || !isActiveAndEnabled()) return;
  Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
  if (rb) {
    // The body makes its colliders' fixtures when it is created; until then we wait.
    if (rb->body()) {
      CreateFixtures(rb->body());
      // The new fixtures change the body's mass.
      rb->UpdateMass();
    }
    return;
  }
  PhysicsWorld* w = PhysicsWorld::Of(*gameObject());
  if (!w) return;
  // Box2D cannot create bodies during a step.
  if (w->isLocked()) {
    Log::Error("Physics: collider on '{}' enabled during a physics step; skipped",
               gameObject()->name());
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  Vec3 p = transform().position();
  def.position = {p.x, p.y};
  def.angle = transform().rotation() * kDeg2Rad;
  rt_->ownStatic = w->box2d().CreateBody(&def);
  // Set before CreateFixtures, which keeps this world when the body has no Rigidbody2D.
  rt_->world = w;
  CreateFixtures(rt_->ownStatic);
}

void Collider2D::CreateFixtures(b2Body* b2body) {
  // The static body made in Attach has no user data, so rb is null for it and the collider's own
  // transform serves as the body's frame.
  auto* rb = reinterpret_cast<Rigidbody2D*>(b2body->GetUserData().pointer);
  Vec2 bodyPos;
  float bodyDeg;
  if (rb) {
    Vec3 p = rb->transform().position();
    bodyPos = {p.x, p.y};
    bodyDeg = rb->transform().rotation();
  } else {
    Vec3 p = transform().position();
    bodyPos = {p.x, p.y};
    bodyDeg = transform().rotation();
  }
  ShapeBuilder builder(transform(), offset_, bodyPos, bodyDeg, gameObject()->name());
  BuildShapes(builder);

  b2FixtureDef def;
  def.density = density_;
  def.friction = SaneMaterialValue(friction(), 0.4f);
  def.restitution = SaneMaterialValue(bounciness(), 0.0f);
  def.isSensor = is_trigger_;
  def.filter = ToB2(filter_);
  // Leads from a Box2D fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (auto& shape : builder.shapes()) {
    def.shape = shape.get();
    // CreateFixture clones the shape, so the builder may free its own at the end of this method. A
    // collider can yield several fixtures, or none.
    rt_->fixtures.push_back(b2body->CreateFixture(&def));
  }
  rt_->world = rb ? rb->world() : rt_->world;
  if (rb) {
    rt_->body = rb;
    rb->AddCollider(this);
  }
}

void Collider2D::DestroyFixtures() {
  PhysicsWorld* w = rt_->world;
  // Never attached or already let go, so a repeated call, as from OnDisable and then OnDestroy,
  // does nothing.
  if (!w) {
    rt_->fixtures.clear();
    return;
  }
  if (w->isLocked()) {
    Log::Error("Physics: collider on '{}' removed during a physics step; left in place",
               gameObject() ? gameObject()->name() : std::string("?"));
    return;
  }
  bool had = !rt_->fixtures.empty();
  Rigidbody2D* rb = rt_->body;
  // Clearing first marks us as switched off for the exits Box2D reports below.
  auto fixtures = std::move(rt_->fixtures);
  rt_->fixtures.clear();
  // Fixtures go before the static body, since destroying that body would free them and leave these
  // pointers dangling.
  for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
  if (rt_->ownStatic) {
    w->box2d().DestroyBody(rt_->ownStatic);
    rt_->ownStatic = nullptr;
  }
  if (rb) {
    rb->RemoveCollider(this);
    rt_->body = nullptr;
    if (had && rb->body()) rb->UpdateMass();
  }
  rt_->world = nullptr;
  // Comes last, when this collider is fully detached; w is a local copy because rt_->world is
  // already null.
  if (had) w->contacts().Deliver();
}

// Drops the pointers without calling Box2D, for fixtures that are destroyed elsewhere. With no
// world left, a later DestroyFixtures returns early.
void Collider2D::ForgetFixtures() {
  rt_->fixtures.clear();
  rt_->body = nullptr;
  rt_->world = nullptr;
}

}  // namespace rl
