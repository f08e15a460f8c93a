// The showcase: each car stands on the platform with its wheels on the floor, a change of
// car fades the new one in, a car not owned is shown dimmed, stepping back re-applies the
// installed upgrades, and an unknown id shows nothing.
#include "tests/garage/garage_fixture.h"

#include <cmath>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/garage/showcase_stage.h"
#include "game/garage/ui_car_selector.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"

namespace rl::testing {
namespace {

// The lowest point of the shown car's wheels above the platform's top (world height 0).
float WheelsAboveFloor(const CarController& car) {
  float lowest = 1e9f;
  for (const auto& wheel : car.wheelsControllers())
    lowest = std::min(lowest, wheel->transform().position().y -
                                  wheel->GetComponent<CircleCollider2D>()->radius());
  return lowest;
}

TEST_F(GarageTest, EveryCarStandsOnTheFloorWithItsWheels) {
  Open();
  UICarSelector& selector = *garage->_carSelector;
  const size_t count = CarsSettings::Instance().CarsInfos.size();
  ASSERT_EQ(selector.cars().size(), count) << "one showcase car per catalogue car";
  for (size_t i = 0; i < count; ++i) {
    // Standing from the start: the first car once it has set itself up, every later one the
    // moment it is shown; none drops onto the platform.
    if (i > 0) garage->NextCar();
    CarController& car = *selector.currentCar();
    SCOPED_TRACE(car.Id);
    ASSERT_FALSE(car.wheelsControllers().empty());
    EXPECT_NEAR(WheelsAboveFloor(car), 0.0f, 0.02f);
    rt.Seconds(3);
    // Resting: every wheel on the floor (a hair of give for the tyre contact), nothing moving.
    for (const auto& wheel : car.wheelsControllers()) {
      const float bottom = wheel->transform().position().y -
                           wheel->GetComponent<CircleCollider2D>()->radius();
      EXPECT_NEAR(bottom, 0.0f, 0.02f);
    }
    EXPECT_NEAR(car.transform().rotation(), 0.0f, 3.0f);
    EXPECT_LT(car.rigidbody()->velocity().Length(), 0.02f);
    EXPECT_FALSE(car._driver->activeSelf()) << "garage mode hides the driver";
  }
}

TEST_F(GarageTest, AChangeOfCarFadesTheNewOneInAndALockedCarIsDimmed) {
  Open();
  rt.Seconds(0.5);
  ShowcaseStage& stage = *garage->_carSelector->_stage;
  EXPECT_EQ(stage.fadeProgress(), 1.0f);
  EXPECT_EQ(stage.carTint(), Color::White());

  garage->NextCar();
  rt.Frame();
  EXPECT_LT(stage.fadeProgress(), 0.2f) << "the new car popped in";
  EXPECT_LT(stage.carTint().r, 0.4f);
  rt.Seconds(0.4);
  EXPECT_EQ(stage.fadeProgress(), 1.0f);
  // The dirt bike is not owned: it stays dimmed under the lock.
  EXPECT_EQ(stage.carTint(), stage._lockedTint);

  garage->PreviousCar();
  rt.Seconds(0.4);
  EXPECT_EQ(stage.carTint(), Color::White());
}

TEST_F(GarageTest, SteppingAwayAndBackReappliesTheInstalledUpgrades) {
  Open();
  CarController& rover = *garage->_carSelector->currentCar();
  ASSERT_EQ(rover.currentEngine()->Id(), "rover_engine_0");
  OwnLevels("rover", "engine", {0, 2});  // owned elsewhere, without telling the showcase
  garage->NextCar();
  garage->PreviousCar();
  rt.Frames(2);
  EXPECT_EQ(garage->_carSelector->currentCar(), &rover);
  EXPECT_EQ(rover.currentEngine()->Id(), "rover_engine_2");
}

TEST_F(GarageTest, AnUnknownCarLeavesEveryShowcaseCarHidden) {
  Open();
  CarInfo stranger;
  stranger.Id = "no_such_car";
  garage->_carSelector->SetCar(stranger, true);
  EXPECT_EQ(garage->_carSelector->currentCar(), nullptr);
  for (const auto& car : garage->_carSelector->cars()) EXPECT_FALSE(car->gameObject()->activeSelf());
}

}  // namespace
}  // namespace rl::testing
