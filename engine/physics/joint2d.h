#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D (its own body, body A)
// and joins it to `connectedBody` (body B; none given: a fixed point in the world; destroyed:
// no joint until another body is connected). `anchor` is in
// the own body's local frame, `connectedAnchor` in the connected body's frame (in world
// coordinates when there is no connected body).
//
// The Box2D joint exists while the joint is enabled and both bodies exist. Changing the
// connected body or an anchor re-creates it; a body that goes away takes the joint with it and
// the joint comes back by itself when the body does. Template clones connect to their own
// parts (connectedBody is a Ref remapped on Instantiate).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace rl {

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
 public:
  Joint2D() = default;
  Joint2D(const Joint2D& o);
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  Vec2 connectedAnchor() const { return connected_anchor_; }
  void SetConnectedAnchor(Vec2 local);
  // On: the connected anchor is computed when the joint is created so that it sits at the
  // same world point as `anchor` (the bodies keep their current placement).
  bool autoConfigureConnectedAnchor() const { return auto_connected_anchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // Whether the two joined bodies collide with each other (off by default).
  bool enableCollision() const { return enable_collision_; }
  void SetEnableCollision(bool on);

  // Whether the Box2D joint exists right now.
  bool isConnected() const { return rt_->joint != nullptr; }
  // Force and torque the joint applied over the last step (N, N·m).
  Vec2 reactionForce() const;
  float reactionTorque() const;
  Vec2 GetReactionForce(float timeStep) const;
  float GetReactionTorque(float timeStep) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  b2Joint* joint() const { return rt_->joint; }

 protected:
  // Builds the Box2D joint between the two bodies (b may be the world's ground body).
  virtual b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA,
                               Vec2 anchorB) = 0;
  // Re-applies values that depend on the bodies' masses (springs).
  virtual void OnMassChanged() {}
  // Re-creates the Box2D joint now if it exists or could exist.
  void Rebuild();
  bool live() const { return rt_->joint != nullptr; }

 private:
  friend class PhysicsWorld;
  friend class DestructionGuard;
  struct Runtime {
    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    bool wanted = false;  // enabled: keep the joint whenever both bodies exist
    uint32_t massVersionA = 0, massVersionB = 0;
  };
  void TryCreate();
  void DestroyJoint();
  // Box2D destroyed the joint together with one of its bodies.
  void ForgetJoint() { rt_->joint = nullptr; }

  Ref<Rigidbody2D> connected_;
  // No connected body was ever given (or none on purpose): the joint holds to the world. A
  // connected body that was destroyed does not turn the joint into a world anchor.
  bool to_world_ = true;
  Vec2 anchor_{};
  Vec2 connected_anchor_{};
  bool auto_connected_anchor_ = false;
  bool enable_collision_ = false;
  Transient<Runtime> rt_;
};

}  // namespace rl
