/*
 * Builds ground and a two-wheeled rig in a caller's World and drives the rig through its joints.
 * SlopePoints makes the outline that MakeGround turns into a collider. MakeRig returns raw
 * pointers to the parts it made, FindRig collects the same pointers from an existing body, and
 * Drive needs only the joints.
 */
#include "engine/testing/physics_rig.h"

#include <cmath>

namespace rl::test {

std::vector<Vec2> SlopePoints(float x0, float x1, float step, float slopeDeg, float y0) {
  std::vector<Vec2> pts;
  float k = std::tan(slopeDeg * kDeg2Rad);
  // Rounds to whole steps, so the last point can miss x1: 0 to 10 by 3 gives n = 3 and ends at 9,
  // by 4 it ends at 12.
  int n = static_cast<int>(std::round((x1 - x0) / step));
  for (int i = 0; i <= n; ++i) {
    float x = x0 + step * static_cast<float>(i);
    pts.push_back({x, y0 + (x - x0) * k});
  }
  return pts;
}

GameObject* MakeGround(World& w, const std::vector<Vec2>& points, const std::string& name,
                       float friction) {
  // Held until return, so the batch spans both creating the object and configuring its collider.
  auto batch = w.DeferActivation();
  GameObject* g = w.CreateObject(name);
  g->SetTag("Ground");
  auto* chain = g->AddComponent<ChainCollider2D>();
  chain->SetPoints(points);
  chain->SetSharedMaterial(PhysicsMaterial2D::Create("GroundMaterial", friction, 0));
  return g;
}

Rig MakeRig(World& w, const RigOptions& o) {
  auto batch = w.DeferActivation();
  Rig r;
  r.body = w.CreateObject("Car");
  r.body->SetTag("Car");
  r.body->transform().SetPosition({o.position.x, o.position.y});
  r.rb = r.body->AddComponent<Rigidbody2D>();
  r.rb->SetMass(o.bodyMass);
  auto* box = r.body->AddComponent<BoxCollider2D>();
  box->SetSize({3.2f, 0.8f});
  CollisionFilter2D carFilter;
  carFilter.groupIndex = -1;
  box->SetFilter(carFilter);
  auto tyre = PhysicsMaterial2D::Create("Tyre", 1.0f, 0);
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the back wheel: a wheelBase of 2.4 gives x = -1.2, then 1.2.
    float x = (i == 0 ? -0.5f : 0.5f) * o.wheelBase;
    GameObject* wheel = r.body->CreateChild(i == 0 ? "WheelBack" : "WheelFront");
    wheel->transform().SetLocalPosition({x, -0.6f});
    auto* wrb = wheel->AddComponent<Rigidbody2D>();
    wrb->SetMass(o.wheelMass);
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    circle->SetRadius(o.wheelRadius);
    circle->SetFilter(carFilter);
    circle->SetSharedMaterial(tyre);
    auto* joint = r.body->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(wrb);
    // Must equal the wheel's local position above, or the joint would start off the wheel's
    // centre.
    joint->SetAnchor({x, -0.6f});
    joint->SetSuspension({o.dampingRatio, o.frequency, 90});
    r.wheels[i] = wheel;
    r.wheelRb[i] = wrb;
    r.joints[i] = joint;
  }
  return r;
}

Rig FindRig(GameObject* body) {
  Rig r;
  r.body = body;
  r.rb = body->GetComponent<Rigidbody2D>();
  auto joints = body->GetComponents<WheelJoint2D>();
  for (int i = 0; i < 2 && i < static_cast<int>(joints.size()); ++i) {
    r.joints[i] = joints[i];
    r.wheelRb[i] = joints[i]->connectedBody();
    r.wheels[i] = r.wheelRb[i] ? r.wheelRb[i]->gameObject() : nullptr;
  }
  return r;
}

// Both joints must be set; FindRig leaves null entries for a body with fewer than two.
void Drive(Rig& r, float motorSpeed, float torque) {
  for (auto* j : r.joints) {
    j->SetMotor({motorSpeed, torque});
    j->SetUseMotor(true);
  }
}

}  // namespace rl::test
