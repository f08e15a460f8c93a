// Chunk streaming around the camera, and the pickups' once-only, play-only contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "game/run/gameplay_controller.h"
#include "game/run/pickup_controllers.h"
#include "game/run/terrain_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using namespace run_test;

// Members are built in order and destroyed in reverse, so the guard resets the statics before the
// runtime exists and again after it is gone. The terrain pointer stays null until Build runs.
struct StreamingTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  TerrainController* terrain = nullptr;

  void Build(int chunks) {
    rt.NewScene();
    GameObject* root = rt.world().CreateObject("Terrain");
    terrain = root->AddComponent<TerrainController>();
    for (int i = 0; i < chunks; ++i) {
      GameObject* chunk = root->CreateChild("Chunk" + std::to_string(i));
      // Chunks start 60 units apart: chunk 1 at 60, chunk 2 at 120, chunk 3 at 180. The camera
      // positions in the step table are chosen against these starts.
      chunk->transform().SetPosition({60.0f * i, 0, 0});
      terrain->Chunks.push_back(chunk);
    }
    // The list is filled before this frame runs; the tests then expect chunk 0 alone to be on,
    // before they make any ProcessTerrain call.
    rt.Frame();
  }
  // One digit per chunk in list order, so "01100" means chunks 1 and 2 are on and the rest are
  // off.
  std::string Active() const {
    std::string s;
    for (const auto& c : terrain->Chunks) s += c->activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(StreamingTest, SwitchesChunksOnForwardAndBackOneStepPerCall) {
  Build(5);
  EXPECT_EQ(Active(), "10000") << "only the first chunk at the start";
  struct Step {
    float cameraX;
    const char* active;
  };
  // The steps share one terrain, so each row starts from the state the row above left. The camera
  // stays at 75 for three rows because a call moves the window by one chunk at most: 00110 becomes
  // 01100, then 11000, and then there is no earlier chunk to return to.
  const Step steps[] = {
      {30, "10000"},   // 30 units short of chunk 1: too far
      {35, "11000"},   // within 25 of chunk 1
      {95, "01100"},   // within 25 of chunk 2: chunk 0 goes
      {100, "01100"},  // nothing new in reach
      {155, "00110"},
      {75, "01100"},   // back within 20 past chunk 2's start: chunk 1 returns, chunk 3 goes
      {75, "11000"},   // and one more step back on the next frame
      {75, "11000"},
  };
  for (const Step& s : steps) {
    terrain->ProcessTerrain({s.cameraX, 0, 0});
    EXPECT_EQ(Active(), s.active) << "camera at " << s.cameraX;
  }
}

TEST_F(StreamingTest, ALevelWithOneChunkNeverChanges) {
  Build(1);
  // Positions on both sides of the lone chunk, since there is no neighbour to switch to in either
  // direction.
  for (float x : {0.0f, 100.0f, -100.0f}) terrain->ProcessTerrain({x, 0, 0});
  EXPECT_EQ(Active(), "1");
}

struct PickupTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  int paid = 0;
  void SetUp() override {
    rt.NewScene();
    // Subscribed after the guard's constructor has cleared the event. The callback holds a pointer
    // to this fixture, and the guard's destructor clears it again so that it cannot outlive the
    // test.
    CoinController::OnCoinPicked.Subscribe([this](int32_t n) { paid += n; });
  }
  // The object is made without a parent, so a collider from here can carry the Car tag and still
  // have no CarController above it.
  CircleCollider2D* Toucher(const std::string& tag) {
    GameObject* go = rt.world().CreateObject("Toucher");
    go->SetTag(tag);
    return go->AddComponent<CircleCollider2D>();
  }
};

TEST_F(PickupTest, ACoinPaysOnceAndOnlyInPlayThenFloatsAway) {
  GameObject* go = rt.world().CreateObject("Coin");
  auto* coin = go->AddComponent<CoinController>();
  coin->_nominal = 25;
  CircleCollider2D* wheel = Toucher("Untagged");
  for (GameplayState s : {GameplayState::Paused, GameplayState::Finised, GameplayState::Menu}) {
    GameplayController::State = s;
    coin->OnTriggerEnter2D(*wheel);
  }
  EXPECT_EQ(paid, 0) << "touched while paused or after the end: the coin stays";
  GameplayController::State = GameplayState::Play;
  coin->OnTriggerEnter2D(*wheel);
  // The second touch comes before any frame has run, so the coin must mark itself taken within the
  // first call; otherwise the sum would be 50.
  coin->OnTriggerEnter2D(*wheel);
  EXPECT_EQ(paid, 25);
  // Read before time moves on, so the rise of 1 unit is measured from where the coin was touched.
  const float y = go->transform().position().y;
  rt.Seconds(0.6);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_NEAR(go->transform().position().y, y + 1, 1e-3);
}

TEST_F(PickupTest, ACanisterRefillsOnlyACarTaggedPart) {
  GameObject* go = rt.world().CreateObject("Fuel");
  auto* can = go->AddComponent<FuelTankController>();
  GameObject* carObject = rt.world().CreateObject("Car");
  carObject->SetTag("Car");
  auto* car = carObject->AddComponent<CarController>();
  // A tank of 40 installed and nearly dry, so a refill shows in the fuel level.
  auto* tank = carObject->CreateChild("Tank")->AddComponent<FuelUpgradeController>();
  tank->Capacity = 40;
  car->_currentFuel = tank;
  car->SetFuelLevel(5);
  GameObject* wheel = carObject->CreateChild("Wheel");  // untagged part of the car
  auto* wheelCollider = wheel->AddComponent<CircleCollider2D>();
  auto* bodyCollider = carObject->AddComponent<CircleCollider2D>();
  GameplayController::State = GameplayState::Play;

  can->OnTriggerEnter2D(*wheelCollider);
  EXPECT_FALSE(can->used()) << "a part without the Car tag";
  EXPECT_FLOAT_EQ(car->FuelLevel(), 5);
  can->OnTriggerEnter2D(*Toucher("Car"));
  EXPECT_FALSE(can->used()) << "tagged, but no car above it";
  EXPECT_FLOAT_EQ(car->FuelLevel(), 5);
  // This collider sits on the object that has both the Car tag and the CarController, so it meets
  // the two conditions the earlier touches each missed.
  can->OnTriggerEnter2D(*bodyCollider);
  EXPECT_TRUE(can->used());
  EXPECT_FLOAT_EQ(car->FuelLevel(), 40) << "the car's tank is full again";
  // Lowered from 40 first, because a second refill of a full tank would not show.
  car->SetFuelLevel(10);
  can->OnTriggerEnter2D(*bodyCollider);
  EXPECT_FLOAT_EQ(car->FuelLevel(), 10) << "a used canister refills nothing";
  rt.Seconds(0.6);
  // Looked up by name because the object pointer must not be used once the object is destroyed.
  EXPECT_EQ(rt.world().Find("Fuel"), nullptr) << "destroyed after floating away";
}

}  // namespace
}  // namespace rl
