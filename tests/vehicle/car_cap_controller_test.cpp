#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/vehicle/car_cap_controller.h"
#include "game/vehicle/car_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

// A floating head on a stand-in car (its controller switched off, so only the event matters)
// and ground blocks that are switched on under it to make contacts begin and end.
struct HeadTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  CarController* car = nullptr;
  CarCapController* head = nullptr;
  int upsideDown = 0;

  void SetUp() override {
    rt.NewScene();
    GameObject* body = rt.world().CreateObject("Car");
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetCanSleep(false);  // a sleeping head would never meet a block switched on later
    car = body->AddComponent<CarController>();
    car->SetEnabled(false);
    car->OnCarUpsideDown.Subscribe([this] { ++upsideDown; });
    GameObject* h = body->CreateChild("Head");
    auto* trigger = h->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.25f);
    trigger->SetIsTrigger(true);
    head = h->AddComponent<CarCapController>();
    rt.Frame();
  }
  GameObject* Block(const char* name) {
    GameObject* g = rt.world().CreateObject(name);
    g->SetTag("Ground");
    g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    g->SetActive(false);
    return g;
  }
};

TEST_F(HeadTest, ATouchOfThreeSecondsReportsUpsideDownOnce) {
  GameObject* ground = Block("Ground");
  ground->SetActive(true);
  rt.Seconds(2.9);
  EXPECT_EQ(upsideDown, 0);
  EXPECT_TRUE(head->waiting());
  rt.Seconds(0.15);
  EXPECT_EQ(upsideDown, 1);
  rt.Seconds(5);
  EXPECT_EQ(upsideDown, 1);
}

TEST_F(HeadTest, LiftingBeforeThreeSecondsCountsForNothing) {
  GameObject* ground = Block("Ground");
  ground->SetActive(true);
  rt.Seconds(2.9);
  ground->SetActive(false);
  rt.Seconds(5);
  EXPECT_EQ(upsideDown, 0);
  EXPECT_FALSE(head->waiting());
}

// The head counts what touches it: a car sliding on its roof from one terrain chunk onto the
// next touches both for a moment and must still end the run; only the last contact leaving
// calls the wait off.
TEST_F(HeadTest, TheWaitRunsWhileAnyContactRemains) {
  struct Case {
    const char* name;
    bool aDestroyed, bLeaves;
    int expected;
  } cases[] = {
      {"a switched off, b still touches (a seam)", false, false, 1},
      {"a destroyed, b still touches", true, false, 1},
      {"both leave", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    upsideDown = 0;
    GameObject* a = Block("A");
    GameObject* b = Block("B");
    a->SetActive(true);
    rt.Seconds(1);
    b->SetActive(true);  // restarts the wait
    rt.Seconds(1);
    if (c.aDestroyed) rt.world().DestroyImmediate(a);
    else a->SetActive(false);
    if (c.bLeaves) b->SetActive(false);
    rt.Seconds(2.9);
    EXPECT_EQ(upsideDown, c.expected);
    EXPECT_EQ(head->contacts(), c.bLeaves ? 0 : 1);
    rt.Seconds(2);
    EXPECT_EQ(upsideDown, c.expected);
    if (!c.aDestroyed) rt.world().DestroyImmediate(a);
    rt.world().DestroyImmediate(b);
    rt.Seconds(0.1);
  }
}

TEST_F(HeadTest, TheWaitStandsStillWhileTimeIsStopped) {
  GameObject* ground = Block("Ground");
  ground->SetActive(true);
  rt.Seconds(2);
  Time::SetTimeScale(0);
  rt.Seconds(5);
  EXPECT_EQ(upsideDown, 0);
  Time::SetTimeScale(1);
  rt.Seconds(1.1);
  EXPECT_EQ(upsideDown, 1);
}

}  // namespace
}  // namespace rl
