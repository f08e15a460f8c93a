// The car-like rig on chain ground: what the vehicle code relies on from the wheel joints.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/test_runtime.h"
#include "engine/testing/physics_rig.h"

namespace rl::test {
namespace {

struct VehicleRigTest : ::testing::Test {
  TestRuntime rt;
  Scene& scene = rt.NewScene();
  World& w = rt.world();
};

TEST_F(VehicleRigTest, MotorDrivesTheCarForwardAtTheWheelSpeed) {
  MakeGround(w, SlopePoints(-20, 200, 1, 0));
  RigOptions o;
  Rig r = MakeRig(w, o);
  ASSERT_TRUE(r.joints[0]->isConnected() && r.joints[1]->isConnected());
  rt.Seconds(1);  // settle on the springs
  // A forward-driving wheel turns clockwise: negative speed.
  const float speed = -360;
  Drive(r, speed, 2000);
  rt.Seconds(4);
  float expected = std::fabs(speed) * kDeg2Rad * o.wheelRadius;  // rolling without slip
  EXPECT_NEAR(r.rb->velocity().x, expected, 0.1f * expected);
  EXPECT_NEAR(r.joints[0]->jointSpeed(), speed, 0.05f * std::fabs(speed));
  EXPECT_GT(r.rb->position().x, 5.0f);
  // The transform follows the body (interpolated, so at most a step behind).
  EXPECT_NEAR(r.body->transform().position().x, r.rb->position().x, expected / 60 + 1e-3f);
}

TEST_F(VehicleRigTest, BrakingMotorHoldsTheCarOnASlopeThatItRollsDownFreely) {
  // Two lanes far apart in one world: braked and free.
  struct Lane { float x; bool brake; Rig rig; float x0 = 0; };
  Lane lanes[] = {{0, true, {}}, {200, false, {}}};
  for (Lane& l : lanes) {
    MakeGround(w, SlopePoints(l.x - 30, l.x + 30, 1, 12, -l.x * std::tan(12 * kDeg2Rad)));
    RigOptions o;
    o.position = {l.x, 1.5f};
    l.rig = MakeRig(w, o);
    if (l.brake) Drive(l.rig, 0, 20000);
  }
  rt.Seconds(0.5);
  for (Lane& l : lanes) l.x0 = l.rig.rb->position().x;
  rt.Seconds(3);
  EXPECT_NEAR(lanes[0].rig.rb->position().x - lanes[0].x0, 0, 0.05f);
  EXPECT_LT(lanes[1].rig.rb->position().x - lanes[1].x0, -1.0f);  // rolled back down
}

TEST_F(VehicleRigTest, StifferSpringSagsLess) {
  const float frequencies[] = {2, 4, 8};
  Rig rigs[3];
  for (int i = 0; i < 3; ++i) {
    float x = 100.0f * static_cast<float>(i);
    MakeGround(w, SlopePoints(x - 20, x + 20, 1, 0));
    RigOptions o;
    o.position = {x, 1.2f};
    o.frequency = frequencies[i];
    o.dampingRatio = 1.0f;
    rigs[i] = MakeRig(w, o);
  }
  rt.Seconds(4);
  // Sag: how far the wheel has been pushed up its axis from the rest position.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(frequencies[i]);
    float sag = rigs[i].joints[0]->jointTranslation();
    EXPECT_GT(sag, 0);
    // Stiffness grows with the square of the frequency: doubling it quarters the sag.
    if (i > 0) {
      EXPECT_NEAR(sag, rigs[i - 1].joints[0]->jointTranslation() / 4, sag * 0.3f);
    }
  }
}

TEST_F(VehicleRigTest, ReconnectingAJointMovesItToTheOtherWheel) {
  MakeGround(w, SlopePoints(-20, 20, 1, 0));
  Rig r = MakeRig(w);
  // A spare wheel lying on the ground well ahead.
  GameObject* spare;
  {
    auto batch = w.DeferActivation();
    spare = w.CreateObject("Spare");
    spare->transform().SetPosition({6, 0.5f});
    spare->AddComponent<Rigidbody2D>()->SetMass(30);
    spare->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
  }
  rt.Seconds(0.5);
  Rigidbody2D* old = r.wheelRb[1];
  r.joints[1]->SetConnectedBody(spare->GetComponent<Rigidbody2D>());
  ASSERT_TRUE(r.joints[1]->isConnected());
  rt.Seconds(2);
  // The spring pulls the spare up to the front anchor; the old wheel is left behind, free.
  Vec2 anchorWorld = r.rb->GetRelativePoint(r.joints[1]->anchor());
  EXPECT_LT(Vec2::Distance(spare->GetComponent<Rigidbody2D>()->position(), anchorWorld), 0.5f);
  EXPECT_GT(Vec2::Distance(old->position(), anchorWorld), 1.0f);
  // And moving the anchor re-creates the joint where asked.
  r.joints[1]->SetAnchor({1.2f, -0.3f});
  EXPECT_TRUE(r.joints[1]->isConnected());
}

TEST_F(VehicleRigTest, FastWheelDoesNotTunnelThroughTheChain) {
  MakeGround(w, SlopePoints(-50, 50, 2, 0));
  struct Case { float down, spinDeg; };
  for (Case c : {Case{20, 0}, Case{80, -3000}, Case{119, -5000}}) {
    SCOPED_TRACE(c.down);
    GameObject* wheel;
    {
      auto batch = w.DeferActivation();
      wheel = w.CreateObject("FastWheel");
      wheel->transform().SetPosition({0, 3});
      auto* rb = wheel->AddComponent<Rigidbody2D>();
      rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
      rb->SetVelocity({5, -c.down});
      rb->SetAngularVelocity(c.spinDeg);
      wheel->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
    }
    rt.Seconds(1);
    EXPECT_GT(wheel->GetComponent<Rigidbody2D>()->position().y, 0.0f);
    w.DestroyImmediate(wheel);
  }
}

TEST_F(VehicleRigTest, ClonedRigDrivesLikeTheOriginal) {
  MakeGround(w, SlopePoints(-20, 300, 1, 0));
  Rig original = MakeRig(w);
  GameObject* cloneBody = w.Instantiate(*original.body, Vec3{0, 1.2f, 0});
  Rig clone = FindRig(cloneBody);
  // The clone is wired to its own wheels, and both rigs overlap in space: the original's
  // parts must not be the clone's.
  ASSERT_NE(clone.wheelRb[0], nullptr);
  EXPECT_NE(clone.wheelRb[0], original.wheelRb[0]);
  EXPECT_TRUE(clone.wheels[0]->IsChildOf(cloneBody));
  EXPECT_TRUE(clone.joints[0]->isConnected());
  // Move the clone to a lane of its own: moving the object moves the bodies.
  cloneBody->transform().SetPosition({0, 1.2f});
  rt.Seconds(1);
  Drive(original, -360, 2000);
  Drive(clone, -360, 2000);
  rt.Seconds(3);
  EXPECT_NEAR(clone.rb->velocity().x, original.rb->velocity().x, 0.05f);
  EXPECT_NEAR(clone.rb->position().x, original.rb->position().x, 0.1f);
}

TEST(WheelJointLimits, MaxMotorSpeedForStepIsBox2DsQuarterTurn) {
  EXPECT_NEAR(WheelJoint2D::MaxMotorSpeedForStep(1.0f / 60), 5400.0f, 1.0f);  // 94.2 rad/s
  EXPECT_NEAR(WheelJoint2D::MaxMotorSpeedForStep(1.0f / 120), 10800.0f, 2.0f);
  EXPECT_EQ(WheelJoint2D::MaxMotorSpeedForStep(0), 0.0f);
}

}  // namespace
}  // namespace rl::test
