#pragma once
// A 2D rigid body. The Box2D body is created when the component is enabled, in the physics
// world of the object's scene, at the object's world pose, and destroyed when it is disabled
// or destroyed (contacts it had end with exit callbacks). Every value can be set before that
// (templates, factories): it is kept and applied when the body is created.
//
// Units: metres, kilograms, seconds; angles in degrees, counterclockwise positive; torque in
// newton-metres. Mass: by default the body has the mass set with SetMass (1 kg unless set),
// spread over its colliders in proportion to their density × area; with useAutoMass the mass
// is density × area. The centre of mass is where the colliders put it unless SetCenterOfMass
// overrides it (body-local coordinates; ResetCenterOfMass undoes that).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;

namespace rl {

class PhysicsWorld;
class Collider2D;
class Joint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public ComponentT<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);

  float mass() const;
  void SetMass(float kg);  // ≤ 0 is refused with a logged error
  bool useAutoMass() const { return use_auto_mass_; }
  void SetUseAutoMass(bool on);
  Vec2 centerOfMass() const;  // body-local
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;
  float inertia() const;  // about the centre of mass, kg·m²

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float s);
  float linearDamping() const { return linear_damping_; }
  void SetLinearDamping(float d);
  float angularDamping() const { return angular_damping_; }
  void SetAngularDamping(float d);
  bool freezeRotation() const { return freeze_rotation_; }
  void SetFreezeRotation(bool f);

  // Off: the body and its colliders leave the simulation (no contacts) but keep their state.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);

  // Continuous: the body is a Box2D bullet, swept against everything, so a fast wheel cannot
  // pass through thin ground between two steps.
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }

  bool canSleep() const { return can_sleep_; }
  void SetCanSleep(bool s);
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  // The body's pose in the physics world (the transform may show an interpolated pose).
  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports at once; the object follows after the next step.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves to the target during the next step: a kinematic body sweeps there with a velocity
  // (pushing what is in the way), any other body is placed there before the step.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 localPoint) const;  // body-local → world
  Vec2 GetPoint(Vec2 worldPoint) const;          // world → body-local

  // The Box2D body, while it exists (tools, benchmarks, joints).
  b2Body* body() const { return rt_->body; }
  PhysicsWorld* world() const { return rt_->world; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;

  struct Pose {
    Vec2 p;
    float deg = 0;
  };
  struct Runtime {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    Pose previous, current;  // the last two stepped poses, for interpolation
    Pose written;            // what physics last wrote into the transform
    bool hasMove = false, hasMoveRotation = false;
    Vec2 movePosition;
    float moveRotation = 0;
    uint32_t massVersion = 0;  // bumped whenever the mass data changes (joint springs follow)
    bool nested = false;       // an ancestor object carries a rigid body too
  };
  void CreateBody();
  void DestroyBody();
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void UpdateMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  bool use_auto_mass_ = false;
  bool has_center_ = false;
  Vec2 center_{};
  Vec2 velocity_{};
  float angular_velocity_ = 0;
  float gravity_scale_ = 1;
  float linear_damping_ = 0;
  float angular_damping_ = 0.05f;
  bool freeze_rotation_ = false;
  bool simulated_ = true;
  bool can_sleep_ = true;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::Interpolate;
  Transient<Runtime> rt_;
};

}  // namespace rl
