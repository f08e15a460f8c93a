/*
 * Turns lists of owned upgrade ids into a built test car and checks which level of each kind ends
 * up shown and installed. A test stores the owned ids, builds the car from the test document, then
 * runs frames before it looks; the purchase test goes on to change the ids and call Init on the
 * same car. ShownLevels condenses the six upgrade lists into one vector to compare, while other
 * checks follow the installed parts into torque, fuel, wheel joints and brake discs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "game/vehicle/breaks_upgrade_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "game/vehicle/wheel_hub_follower.h"
#include "game/vehicle/wheel_upgrade_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

// The guard is declared before the runtime, so it is constructed first and destroyed last, after
// the runtime has gone.
struct UpgradeTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  void SetUp() override { rt.NewScene(); }

  // Which level of each kind is shown, as "engine 2, transmission 0, ...".
  static std::vector<int> ShownLevels(const CarController& car) {
    std::vector<int> shown;
    auto levelOf = [](const auto& list) {
      // Stays -1 when no level is active. A second active entry turns it into -2, and since only
      // -1 is ever replaced by an index, a third cannot bring it back to a valid level.
      int active = -1;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->gameObject()->activeSelf()) active = active == -1 ? int(i) : -2;
      return active;  // -2: more than one shown
    };
    // The order of these pushes is the order of the expected vectors: {1, 0, 0, 1, 0, 0} means
    // engine 1 and wheels 1, so reordering them breaks that test.
    shown.push_back(levelOf(car._engineUpgrades));
    shown.push_back(levelOf(car._transmissionUpgrades));
    shown.push_back(levelOf(car._suspensionUpgrades));
    shown.push_back(levelOf(car._wheelsUpgrades));
    shown.push_back(levelOf(car._breaksUpgrades));
    shown.push_back(levelOf(car._fuelUpgrades));
    return shown;
  }
  // Builds ids such as "rover_engine_2". The id says "brakes" where the car's members say
  // "breaks", so the two spellings must not be unified on one side alone.
  static std::vector<std::string> AllKinds(int level) {
    std::vector<std::string> ids;
    for (const char* kind : {"engine", "transmission", "suspension", "wheels", "brakes", "fuel"})
      ids.push_back(std::string("rover_") + kind + "_" + std::to_string(level));
    return ids;
  }
};

TEST_F(UpgradeTest, NothingOwnedInstallsTheBaseLevelAndHidesTheRest) {
  SetOwnedUpgrades("rover", {});
  CarController* car = BuildCar(TestCarDoc());
  rt.Frame();
  EXPECT_EQ(ShownLevels(*car), std::vector<int>(6, 0));
  EXPECT_EQ(car->currentEngine(), car->_engineUpgrades[0].get());
  EXPECT_EQ(car->currentWheels(), car->_wheelsUpgrades[0].get());
}

TEST_F(UpgradeTest, TheLastOwnedLevelWinsEvenPastAGap) {
  std::vector<std::string> owned = AllKinds(0);
  // Owns levels 0 and 2 but not 1, so stopping at the first missing level would show 0 instead of
  // the expected 2.
  for (auto& id : AllKinds(2)) owned.push_back(id);
  SetOwnedUpgrades("rover", owned);
  CarController* car = BuildCar(TestCarDoc());
  rt.Frame();
  EXPECT_EQ(ShownLevels(*car), std::vector<int>(6, 2));
  // The installed values reach the drive, the tank and the input; the rev counter keeps the
  // base engine's scale.
  EXPECT_FLOAT_EQ(car->engineResultTorque(), 1.05f * 800 * 1.2f);
  // 360 rpm is 6 turns a second, or 2160 degrees a second; forward is negative.
  EXPECT_FLOAT_EQ(car->currentForwardMaxSpeed(), -360.0f / 60 * 360);
  // The divisor stays at the base engine's 300 rpm, giving about 1.667, although the installed
  // engine turns at 360.
  EXPECT_FLOAT_EQ(car->tachometerMultiplier(), 500.0f / 300);
  EXPECT_FLOAT_EQ(car->MaxFuel(), 60);
  EXPECT_FLOAT_EQ(car->currentBreaks()->BreakTorque, 600);
  // Joints and wheels are paired by index, so the installed set must list its wheels in the
  // joints' order.
  for (size_t i = 0; i < car->_wheelsJoints.size(); ++i) {
    EXPECT_EQ(car->_wheelsJoints[i]->connectedBody(), car->currentWheels()->GetWheelByIndex(i));
    EXPECT_FLOAT_EQ(car->_wheelsJoints[i]->suspension().frequency, 3.0f);
  }
  EXPECT_FLOAT_EQ(car->currentWheels()->GetWheelByIndex(0)->gameObject()
                      ->GetComponent<Collider2D>()->friction(), 1.0f);
}

TEST_F(UpgradeTest, SettingUpAgainAfterAPurchaseShowsTheNewLevel) {
  SetOwnedUpgrades("rover", AllKinds(0));
  CarController* car = BuildCar(TestCarDoc());
  car->SetGarageMode();
  rt.Frames(2);
  // Stops here unless the car starts at the base level, as otherwise the later check would not
  // prove a change.
  ASSERT_EQ(ShownLevels(*car), std::vector<int>(6, 0));

  std::vector<std::string> owned = AllKinds(0);
  owned.push_back("rover_engine_1");
  owned.push_back("rover_wheels_1");
  SetOwnedUpgrades("rover", owned);
  // Sets up the existing car a second time with the new ids already stored; the joints must then
  // hold the newly installed wheels, which the loop below checks.
  car->Init();
  rt.Frames(2);
  EXPECT_EQ(ShownLevels(*car), (std::vector<int>{1, 0, 0, 1, 0, 0}));
  for (size_t i = 0; i < car->_wheelsJoints.size(); ++i) {
    EXPECT_EQ(car->_wheelsJoints[i]->connectedBody(), car->currentWheels()->GetWheelByIndex(i));
    EXPECT_TRUE(car->_wheelsJoints[i]->isConnected());
  }
  EXPECT_FLOAT_EQ(car->engineResultTorque(), 1.05f * 700);
}

// A brake disc sits at its wheel's hub and turns with it, whichever wheels are installed; a
// disc without looks (every look is null in a car read without them) has nothing to carry there.
TEST_F(UpgradeTest, ADiscWithLooksFollowsItsHubAndOneWithoutHasNothingToFollow) {
  SetOwnedUpgrades("rover", AllKinds(0));
  nlohmann::ordered_json doc = TestCarDoc();
  const nlohmann::ordered_json disc = {{"Looks", {{{"type", "circle"}, {"center", {0, 0}}, {"radius", 0.1}, {"color", "#808080"}}}}};
  doc["Upgrades"]["Breaks"][0]["Discs"] = {disc, disc};
  // Level 1 gets discs with no "Looks" key, so both variants sit in one car although level 0 is
  // the one installed.
  doc["Upgrades"]["Breaks"][1]["Discs"] = {nlohmann::ordered_json::object(), nlohmann::ordered_json::object()};
  CarController* car = BuildCar(doc);
  // Tilts the car so that the rotation check does not merely compare two untouched zero angles.
  car->transform().SetRotation(20);
  rt.Frames(3);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("wheel " + std::to_string(i));
    GameObject* shown = car->_breaksUpgrades[0]->gameObject()->Find("Disc" + std::to_string(i));
    GameObject* bare = car->_breaksUpgrades[1]->gameObject()->Find("Disc" + std::to_string(i));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(shown->GetComponent<WheelHubFollower>(), nullptr);
    EXPECT_EQ(bare->GetComponent<WheelHubFollower>(), nullptr);
    const Transform& hub = car->currentWheels()->GetWheelByIndex(i)->transform();
    // Compares x and y alone, leaving the disc free to have a different depth from the wheel.
    EXPECT_LT((shown->transform().position() - hub.position()).xy().Length(), 1e-4f);
    EXPECT_NEAR(shown->transform().rotation(), hub.rotation(), 1e-3f);
  }
}

}  // namespace
}  // namespace rl
