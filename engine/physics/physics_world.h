#pragma once
// One Box2D world per scene, reached as scene.System<PhysicsWorld>().
//
// A fixed step, in order:
//   1. bodies whose object was moved by game code since physics last wrote it are teleported
//      there ("moving the object moves the body"); pending MovePosition targets are applied;
//      joint springs follow changed masses;
//   2. one b2World::Step (no game code runs inside it: the contact listener only records);
//   3. poses are written back into the objects' transforms, parents before children;
//   4. collision and trigger enters and exits are delivered to the components of both sides.
// Between steps, Interpolate(alpha) writes poses blended between the last two steps into the
// transforms for drawing.
//
// Contacts are counted per pair of colliders, not per Box2D contact: a wheel rolling along a
// chain touches segment after segment, but enters once and leaves once. A pair that ends and
// begins again inside one step reports nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class b2World;
class b2Body;

namespace rl {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class ContactTracker;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void Interpolate(float alpha) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  // 8 velocity and 3 position iterations unless changed; more stiffens wheel joints.
  int velocityIterations() const { return velocity_iterations_; }
  int positionIterations() const { return position_iterations_; }
  void SetIterations(int velocity, int position);

  Scene& scene() const { return scene_; }
  b2World& box2d() { return *world_; }
  // A static body at the origin: joints without a connected body attach to it.
  b2Body* groundBody() const { return ground_; }
  int64_t stepCount() const { return steps_; }
  float lastStepDt() const { return last_dt_; }
  // True inside b2World::Step, when Box2D refuses to add or remove bodies.
  bool isLocked() const;

  // The world of the scene `go` lives in; null (with a logged error) for an object outside
  // every scene.
  static PhysicsWorld* Of(const GameObject& go);

  // Bookkeeping used by the components.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  // Re-creates the joints that involve `rb` (it was just created or is about to go).
  void BodyCreated(Rigidbody2D* rb);
  void BodyDestroying(Rigidbody2D* rb);
  ContactTracker& contacts() { return *contacts_; }

 private:
  void SyncMovedTransforms();
  void WriteBack();
  void SortBodies();

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<class DestructionGuard> destruction_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;  // parents before children once sorted
  bool bodies_sorted_ = true;
  std::vector<Joint2D*> joints_;
  int velocity_iterations_ = 8;
  int position_iterations_ = 3;
  int64_t steps_ = 0;
  float last_dt_ = 1.0f / 60.0f;
};

}  // namespace rl
