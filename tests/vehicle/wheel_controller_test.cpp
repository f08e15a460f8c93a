#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

struct WheelTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  void SetUp() override { rt.NewScene(); }

  GameObject* Block(const char* name, Vec2 at) {
    GameObject* g = rt.world().CreateObject(name);
    g->SetTag("Ground");
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    return g;
  }
  WheelController* LooseWheel(Vec2 at) {
    GameObject* w = rt.world().CreateObject("Wheel");
    w->transform().SetPosition(at);
    w->AddComponent<Rigidbody2D>()->SetMass(20);
    w->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    return w->AddComponent<WheelController>();
  }
};

TEST_F(WheelTest, TwoGroundPiecesCountTwiceAndTheWheelIsAirborneOnlyWhenBothLetGo) {
  GameObject* left = Block("Left", {-1, -0.5f});
  GameObject* right = Block("Right", {1, -0.5f});
  WheelController* wheel = LooseWheel({0, 0.45f});  // straddles the seam
  EXPECT_FLOAT_EQ(wheel->_radius, 0.4f);
  rt.Frames(20);
  EXPECT_EQ(wheel->_touchCount, 2);
  left->SetActive(false);
  rt.Frame();
  EXPECT_EQ(wheel->_touchCount, 1);
  EXPECT_FALSE(wheel->IsInTheAir());
  right->SetActive(false);
  rt.Frame();
  EXPECT_EQ(wheel->_touchCount, 0);
  EXPECT_TRUE(wheel->IsInTheAir());
}

TEST_F(WheelTest, OnlyGroundCounts) {
  GameObject* rock = Block("Rock", {0, -0.5f});
  rock->SetTag("Untagged");
  WheelController* wheel = LooseWheel({0, 0.45f});
  rt.Frames(20);
  EXPECT_EQ(wheel->_touchCount, 0);
}

TEST_F(WheelTest, SpinningOnTheGroundThrowsDustBackwardAndInTheAirNone) {
  Block("Ground", {0, -0.5f});
  WheelController* wheel = LooseWheel({0, 0.42f});
  GameObject* dustGo = rt.world().CreateObject("Dust");
  auto* dust = dustGo->AddComponent<ParticleEmitter>();
  wheel->SetParticleSystem(dust);
  rt.Frames(10);
  EXPECT_FALSE(dust->emissionEnabled) << "a wheel at rest does not slip";

  // Spin it clockwise in place, as a car stuck under full gas.
  auto* rb = wheel->GetComponent<Rigidbody2D>();
  rb->SetAngularVelocity(-720);
  rt.Frame();
  EXPECT_TRUE(dust->emissionEnabled);
  EXPECT_GT(wheel->_delta, 0.02f);
  EXPECT_NEAR(dust->rateOverTime, wheel->_delta * 30, 1e-3f);
  // The emitter's turns (-30, -90, 0) and (-150, -90, 0) point its cone, in the plane, at
  // 150 degrees (back and up, behind a wheel driving forward) and at 30 degrees.
  EXPECT_FLOAT_EQ(dust->transform().rotation(), 150);
  EXPECT_NEAR(dust->transform().position().y, wheel->transform().position().y - 0.4f, 1e-3f);

  // Spun the other way (reversing, stuck), the dust flies forward.
  rb->SetAngularVelocity(720);
  rt.Frame();
  EXPECT_TRUE(dust->emissionEnabled);
  EXPECT_FLOAT_EQ(dust->transform().rotation(), 30);

  // Lifted off the ground it keeps its slip but throws nothing.
  rb->SetPosition({0, 20});
  rb->SetGravityScale(0);
  rb->SetAngularVelocity(-720);
  rt.Frames(2);
  EXPECT_TRUE(wheel->IsInTheAir());
  EXPECT_GT(wheel->_delta, 0.02f);
  EXPECT_FALSE(dust->emissionEnabled);
}

TEST_F(WheelTest, StrutIsOneAtRestAndStretchesWithTheWheel) {
  CarController* car = BuildCar(TestCarDoc());
  rt.Frame();
  WheelController* wheel = car->wheelsControllers()[0];
  SuspensionItem& item = car->currentSuspension()->SuspensionItems[0];
  wheel->transform().SetLocalPosition(wheel->_initialPostion);
  wheel->UpdateSuspenion();
  EXPECT_FLOAT_EQ(item._scale.y, 1.0f);
  EXPECT_FLOAT_EQ(item.SuspensionBody->transform().localScale().x, 1.0f);

  // Strut top at 0.1, rest at -0.5: a wheel 0.3 lower makes the strut 1.5 times as long.
  Vec3 p = wheel->transform().localPosition();
  wheel->transform().SetLocalPosition({p.x, p.y - 0.3f, p.z});
  wheel->UpdateSuspenion();
  EXPECT_NEAR(item._scale.y, 1.5f, 1e-4f);
  EXPECT_NEAR(item.SuspensionBody->transform().localScale().y, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace rl
