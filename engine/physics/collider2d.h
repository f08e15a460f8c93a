#pragma once
// Base of every 2D collider. A collider gives its shapes to the rigid body found on its own
// object or a parent (GetComponentInParent<Rigidbody2D>); with no rigid body above it, it gets
// a static body of its own at its object's pose. Shapes are built in the body's frame from the
// collider object's transform (position, rotation and scale relative to the body), so a
// collider on a child object sits where the child sits.
//
// Fields may be set before the object is enabled (templates, factories); setters on a live
// collider rebuild its fixtures at once. Bad geometry (points closer than 0.005 m, degenerate
// polygons) is cleaned or rejected with a logged error; it never reaches Box2D's asserts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace rl {

class Rigidbody2D;
class PhysicsWorld;
class ShapeBuilder;

// Box2D filtering: two fixtures collide when each one's category is in the other's mask,
// unless they share a group: a shared positive group always collides, a shared negative group
// never does. A car puts all of its colliders in one negative group so its own parts ignore
// each other, while every part (the head trigger too) still meets the ground.
struct CollisionFilter2D {
  uint16_t categoryBits = 0x0001;
  uint16_t maskBits = 0xFFFF;
  int16_t groupIndex = 0;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool t);
  // Used for the body's mass when its mass comes from density (Rigidbody2D::useAutoMass) and
  // to share an explicit mass among the body's colliders.
  float density() const { return density_; }
  void SetDensity(float d);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;     // of the material, or the default material's
  float bounciness() const;
  const CollisionFilter2D& filter() const { return filter_; }
  void SetFilter(const CollisionFilter2D& f);

  // The rigid body this collider's shapes belong to; null for a standalone static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Whether Box2D holds fixtures for this collider right now.
  bool hasShapes() const { return !rt_->fixtures.empty(); }
  // Whether its side is told about contacts ending now (not when it is being switched off).
  bool hearsContacts() const { return hasShapes() || rt_->rebuilding; }
  // Touching (or, for triggers, overlapping) the other collider after the last step.
  bool IsTouching(const Collider2D& other) const;

  // Rebuilds the fixtures after geometry changed in a way the setters cannot see.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Adds this collider's shapes, in collider-local coordinates (offset not yet applied).
  virtual void BuildShapes(ShapeBuilder& out) const = 0;

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class DestructionGuard;

  struct Runtime {
    PhysicsWorld* world = nullptr;
    Rigidbody2D* body = nullptr;    // attached rigid body, or null
    b2Body* ownStatic = nullptr;    // our own static body when there is no rigid body
    std::vector<b2Fixture*> fixtures;
    bool rebuilding = false;  // shapes replaced in place: its own side still hears the exits
  };
  // Creates the fixtures on `b2body` (the attached body or our own static one).
  void CreateFixtures(b2Body* b2body);
  // Destroys the fixtures (and our own static body); contacts they had end with exits.
  void DestroyFixtures();
  // Called by the rigid body when it goes away: the fixtures died with it.
  void ForgetFixtures();
  void Attach();

  Vec2 offset_{};
  bool is_trigger_ = false;
  float density_ = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> material_;
  CollisionFilter2D filter_{};
  Transient<Runtime> rt_;
};

}  // namespace rl
