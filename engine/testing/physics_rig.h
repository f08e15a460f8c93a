#pragma once
// Small scenes for the physics tests and the physics benchmark: ground chains and a car-like
// rig (a box body and two wheels on wheel joints), built the way the car factory builds a car.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rl::test {

// Counts every contact callback that reaches the component's object.
class ContactCounter : public ComponentT<ContactCounter> {
 public:
  int collisionEnters = 0, collisionExits = 0, triggerEnters = 0, triggerExits = 0;
  std::vector<std::string> log;  // "enter:<other>", "exit:<other>", "tenter:...", "texit:..."
  Collision2D lastEnter;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisionEnters;
    lastEnter = c;
    log.push_back("enter:" + Name(c.gameObject));
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    ++collisionExits;
    log.push_back("exit:" + Name(c.gameObject));
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    ++triggerEnters;
    log.push_back("tenter:" + Name(other.gameObject()));
  }
  void OnTriggerExit2D(Collider2D& other) override {
    ++triggerExits;
    log.push_back("texit:" + Name(other.gameObject()));
  }

 private:
  static std::string Name(GameObject* g) { return g ? g->name() : std::string("<gone>"); }
};

// Surface points from x0 to x1 every `step` metres at a constant slope (degrees).
std::vector<Vec2> SlopePoints(float x0, float x1, float step, float slopeDeg, float y0 = 0);

// A "Ground" object with a chain collider over `points` (listed left to right).
GameObject* MakeGround(World& w, const std::vector<Vec2>& points, const std::string& name = "Ground",
                       float friction = 0.9f);

struct RigOptions {
  Vec2 position{0, 1.2f};
  float bodyMass = 300;
  float wheelMass = 30;
  float wheelRadius = 0.4f;
  float wheelBase = 2.4f;     // distance between the wheel centres
  float frequency = 6;        // suspension, Hz
  float dampingRatio = 0.7f;
  bool driveBoth = true;
};

struct Rig {
  GameObject* body = nullptr;
  Rigidbody2D* rb = nullptr;
  GameObject* wheels[2] = {nullptr, nullptr};
  Rigidbody2D* wheelRb[2] = {nullptr, nullptr};
  WheelJoint2D* joints[2] = {nullptr, nullptr};
};

// The rig is a tree: body at the root, wheels as children with bodies of their own, all in
// one negative collision group so the car's parts ignore each other.
Rig MakeRig(World& w, const RigOptions& o = {});
// The same handles for a clone of a rig's body object.
Rig FindRig(GameObject* body);
// Sets every wheel motor (degrees per second, torque) and switches them on.
void Drive(Rig& r, float motorSpeed, float torque);

}  // namespace rl::test
