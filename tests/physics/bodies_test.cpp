// Rigid bodies against their objects: mass set-up, moving the object moves the body, poses
// interpolated for drawing, and the distance joint as rod and rope.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/physics_rig.h"

namespace rl::test {
namespace {

struct BodiesTest : ::testing::Test {
  TestRuntime rt;
  Scene& scene = rt.NewScene();
  World& w = rt.world();

  GameObject* Box(Vec2 at, Vec2 size = {1, 1}) {
    auto batch = w.DeferActivation();
    GameObject* g = w.CreateObject("Box");
    g->transform().SetPosition({at.x, at.y});
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }
};

TEST_F(BodiesTest, MassAndCentreOfMassFollowTheSettings) {
  GameObject* g = Box({0, 10}, {2, 1});
  auto* rb = g->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);  // explicit mass by default, whatever the size
  rb->SetMass(300);
  EXPECT_NEAR(rb->mass(), 300, 1e-3f);
  // Inertia scales with the mass: a 2×1 box of 300 kg has m(w²+h²)/12.
  EXPECT_NEAR(rb->inertia(), 300 * 5.0f / 12, 0.5f);
  rb->SetCenterOfMass({0.5f, -0.2f});
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);
  EXPECT_NEAR(rb->centerOfMass().y, -0.2f, 1e-5f);
  EXPECT_NEAR(rb->inertia(), 300 * 5.0f / 12, 0.5f);  // about the new centre: unchanged
  rb->SetUseAutoMass(true);
  g->GetComponent<Collider2D>()->SetDensity(10);
  EXPECT_NEAR(rb->mass(), 20, 1e-3f);  // density × area
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);  // the override holds
  rb->ResetCenterOfMass();
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);

  rt.log().Clear();
  rb->SetMass(0);
  rb->SetMass(std::nanf(""));
  EXPECT_EQ(rt.log().Count("must be above 0"), 2u);
  // Set before the body exists, applied when it is created.
  GameObject* late;
  {
    auto batch = w.DeferActivation();
    late = Box({5, 10});
    auto* lrb = late->GetComponent<Rigidbody2D>();
    lrb->SetMass(42);
    lrb->SetCenterOfMass({0, -0.3f});
    lrb->SetVelocity({3, 0});
    EXPECT_EQ(lrb->body(), nullptr);
  }
  auto* lrb = late->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(lrb->mass(), 42, 1e-3f);
  EXPECT_NEAR(lrb->centerOfMass().y, -0.3f, 1e-5f);
  EXPECT_NEAR(lrb->velocity().x, 3, 1e-5f);
}

TEST_F(BodiesTest, MovingTheObjectMovesTheBodyAndChildrenFollowTheirParent) {
  MakeGround(w, SlopePoints(-50, 50, 1, 0));
  Rig r = MakeRig(w);
  rt.Seconds(1);
  Vec2 wheelOffset = r.wheelRb[0]->position() - r.rb->position();
  // Game code places the car somewhere else: body and (child) wheels go there together.
  r.body->transform().SetPosition({20, 3});
  rt.Frames(1);
  EXPECT_NEAR(r.rb->position().x, 20, 0.05f);
  Vec2 after = r.wheelRb[0]->position() - r.rb->position();
  EXPECT_NEAR(after.x, wheelOffset.x, 0.05f);
  EXPECT_NEAR(after.y, wheelOffset.y, 0.05f);
  rt.Seconds(2);
  EXPECT_NEAR(r.rb->position().x, 20, 0.1f);  // and it settles there, on the ground
  EXPECT_NEAR(r.rb->position().y, 1.2f, 0.3f);
  // Without moves by game code the transform is what physics says: no drift, no teleports.
  EXPECT_NEAR(r.wheels[1]->transform().position().x, r.wheelRb[1]->position().x, 1e-3f);
}

TEST_F(BodiesTest, InterpolationBlendsTheLastTwoSteps) {
  GameObject* g = Box({0, 100});
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({6, 0});  // 0.1 m per step
  rt.Frames(3);
  PhysicsWorld& pw = scene.System<PhysicsWorld>();
  float x = rb->position().x;
  pw.Interpolate(0.5f);
  EXPECT_NEAR(g->transform().position().x, x - 0.05f, 1e-4f);
  pw.Interpolate(1.0f);
  EXPECT_NEAR(g->transform().position().x, x, 1e-4f);
  // An interpolated transform is not mistaken for a move by game code.
  rt.Frames(1);
  EXPECT_NEAR(rb->position().x, x + 0.1f, 1e-4f);
  rb->SetInterpolation(RigidbodyInterpolation2D::None);
  rt.Frames(1);
  EXPECT_NEAR(g->transform().position().x, rb->position().x, 1e-5f);
}

TEST_F(BodiesTest, DrawingBlendsNeverPassForMovesOnNestedBodies) {
  // 90 Hz frames: most frames show a blend between steps. Lane 0's wheels blend like their
  // car; lane 1's wheels do not blend, so each frame their car's blend carries them off their
  // stepped pose. Neither may be taken for a move by game code.
  rt.frameTime = 1.0f / 90;
  Rig rigs[2];
  for (int i = 0; i < 2; ++i) {
    float x0 = 500.0f * static_cast<float>(i);
    MakeGround(w, SlopePoints(x0 - 20, x0 + 100, 1, 0));
    RigOptions o;
    o.position = {x0, 1.2f};
    rigs[i] = MakeRig(w, o);
    if (i == 1)
      for (auto* wrb : rigs[i].wheelRb) wrb->SetInterpolation(RigidbodyInterpolation2D::None);
    Drive(rigs[i], -720, 2000);
  }
  rt.Seconds(3);
  for (int k = 0; k < 2; ++k) {
    Vec2 a = rigs[0].wheelRb[k]->position() - rigs[0].rb->position();
    Vec2 b = rigs[1].wheelRb[k]->position() - rigs[1].rb->position();
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
  }
  EXPECT_NEAR(rigs[0].rb->position().x, rigs[1].rb->position().x - 500, 0.05f);
}

TEST_F(BodiesTest, MovePositionSweepsKinematicBodiesAndPlacesDynamicOnes) {
  GameObject* k = Box({0, 0}, {1, 0.2f});
  auto* krb = k->GetComponent<Rigidbody2D>();
  krb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* d = Box({10, 10});
  auto* drb = d->GetComponent<Rigidbody2D>();
  rt.Frames(1);
  krb->MovePosition({0.5f, 0});
  drb->MovePosition({12, 10});
  rt.Frames(1);
  EXPECT_NEAR(krb->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(krb->velocity().x, 0, 1e-6f);  // the sweep velocity lasts one step
  EXPECT_NEAR(drb->position().x, 12, 1e-4f);
  rt.Frames(1);
  EXPECT_NEAR(krb->position().x, 0.5f, 1e-4f);
}

TEST_F(BodiesTest, DistanceJointIsARodOrARope) {
  for (bool rope : {false, true}) {
    SCOPED_TRACE(rope ? "rope" : "rod");
    GameObject* anchor;
    GameObject* weight;
    {
      auto batch = w.DeferActivation();
      anchor = w.CreateObject("Hook");
      anchor->transform().SetPosition({0, 10});
      anchor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
      weight = w.CreateObject("Weight");
      weight->transform().SetPosition({0, 8});
      weight->AddComponent<Rigidbody2D>();
      weight->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
      auto* j = anchor->AddComponent<DistanceJoint2D>();
      j->SetConnectedBody(weight->GetComponent<Rigidbody2D>());
      j->SetMaxDistanceOnly(rope);
    }
    auto* j = anchor->GetComponent<DistanceJoint2D>();
    ASSERT_TRUE(j->isConnected());
    EXPECT_NEAR(j->distance(), 2, 1e-4f);  // measured when created
    auto* wrb = weight->GetComponent<Rigidbody2D>();
    rt.Seconds(1);
    EXPECT_NEAR(Vec2::Distance(wrb->position(), {0, 10}), 2, 0.02f);  // hangs at full length
    EXPECT_NEAR(j->reactionForce().Length(), wrb->mass() * 9.81f, 0.05f * wrb->mass() * 9.81f);
    wrb->SetVelocity({0, 6});  // thrown up toward the hook
    rt.Frames(10);
    float d = Vec2::Distance(wrb->position(), {0, 10});
    if (rope) {
      EXPECT_LT(d, 1.5f);  // slack rope lets it come closer
    } else {
      EXPECT_NEAR(d, 2, 0.02f);
    }
    w.DestroyImmediate(weight);
    EXPECT_FALSE(j->isConnected());  // the joint went with the body; nothing dangles
    anchor->SetActive(false);
    anchor->SetActive(true);
    EXPECT_FALSE(j->isConnected());  // and does not come back pinned to the world
    rt.Frames(1);
    w.DestroyImmediate(anchor);
  }
}

TEST_F(BodiesTest, JointWithoutAConnectedBodyHoldsToTheWorld) {
  GameObject* weight;
  {
    auto batch = w.DeferActivation();
    weight = w.CreateObject("Lamp");
    weight->transform().SetPosition({3, 5});
    weight->AddComponent<Rigidbody2D>();
    weight->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* j = weight->AddComponent<DistanceJoint2D>();
    j->SetConnectedAnchor({3, 8});  // world coordinates: there is no connected body
    j->SetDistance(3);
  }
  rt.Seconds(1);
  EXPECT_TRUE(weight->GetComponent<DistanceJoint2D>()->isConnected());
  EXPECT_NEAR(weight->GetComponent<Rigidbody2D>()->position().y, 5, 0.02f);
}

TEST_F(BodiesTest, NotANumberNeverReachesBox2D) {
  MakeGround(w, SlopePoints(-20, 20, 1, 0));
  Rig r = MakeRig(w);
  rt.Seconds(0.5);
  const float nan = std::nanf("");
  rt.log().Clear();
  r.rb->SetVelocity({nan, 0});
  r.rb->SetAngularVelocity(nan);
  r.rb->AddForce({0, nan});
  r.rb->AddTorque(nan);
  r.rb->SetGravityScale(nan);
  r.rb->SetLinearDamping(nan);
  r.rb->MovePosition({nan, nan});
  r.joints[0]->SetAnchor({nan, 0});
  r.joints[0]->SetMotor({nan, 100});
  r.joints[0]->SetLimits({nan, 1});
  r.joints[0]->SetSuspension({0.7f, nan, 90});
  r.wheels[0]->GetComponent<Collider2D>()->SetOffset({0, nan});
  r.wheels[0]->GetComponent<Collider2D>()->SetSharedMaterial(
      PhysicsMaterial2D::Create("Broken", nan, nan));
  EXPECT_GE(rt.log().Count("not a number"), 10u);
  // Game code moving the car to NaN gets it put back, with an error.
  r.body->transform().SetPosition({nan, 1});
  rt.Seconds(0.5);
  EXPECT_TRUE(rt.log().Contains("put back"));
  Vec2 p = r.rb->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(r.body->transform().position().x));
  EXPECT_NEAR(p.y, 1.2f, 0.4f);  // still standing on its wheels
}

TEST_F(BodiesTest, SimulatedOffAndSleepingBodiesStayPut) {
  GameObject* g = Box({0, 5});
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  rt.Seconds(0.5);
  EXPECT_NEAR(rb->position().y, 5, 1e-6f);
  rb->SetSimulated(true);
  rt.Seconds(0.5);
  EXPECT_LT(rb->position().y, 4.5f);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  float y = rb->position().y;
  rt.Frames(5);
  EXPECT_EQ(rb->position().y, y);
  rb->WakeUp();
  rt.Frames(5);
  EXPECT_LT(rb->position().y, y);
}

TEST_F(BodiesTest, GravityIsPerSceneAndSettable) {
  PhysicsWorld& pw = scene.System<PhysicsWorld>();
  EXPECT_NEAR(pw.gravity().y, -9.81f, 1e-5f);
  pw.SetGravity({0, -9.81f / 4});  // the moon
  GameObject* g = Box({0, 0});
  rt.Seconds(1);
  // Fallen ½·g·t² within the integration error of 60 steps.
  EXPECT_NEAR(g->GetComponent<Rigidbody2D>()->position().y, -0.5f * 9.81f / 4, 0.03f);
}

}  // namespace
}  // namespace rl::test
