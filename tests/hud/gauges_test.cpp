// Fuel bar, rev counter, distance and the rolling coin counter as the run drives them.
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/hud/ui_coin_count_controller.h"
#include "game/hud/ui_distance_controller.h"
#include "game/hud/ui_fuel_bar_look.h"
#include "game/hud/ui_fuel_level_controller.h"
#include "game/hud/ui_tachometer_controller.h"
#include "hud_fixture.h"

namespace rl::testing {
namespace {

std::vector<int> RollFrames(TestRuntime& rt, UICoinCountController& coins, int frames) {
  std::vector<int> shown;
  for (int i = 0; i < frames; ++i) {
    rt.Frame();
    shown.push_back(std::stoi(coins._coinLabel->text));
  }
  return shown;
}

TEST_F(HudTest, CoinCounterRollsTowardTheTotal) {
  UICoinCountController& coins = *controller->_uiCoinCountController;
  EXPECT_EQ(coins._coinLabel->text, "0");

  coins.SetCoins(50);
  EXPECT_EQ(coins._counterSpeed, 500);
  EXPECT_EQ(RollFrames(rt, coins, 8), (std::vector<int>{8, 16, 24, 32, 40, 48, 50, 50}));

  // A big jump takes about a second whatever the floor speed.
  coins.SetCoins(2050);
  EXPECT_EQ(coins._counterSpeed, 2000);
  std::vector<int> big = RollFrames(rt, coins, 61);
  EXPECT_LT(big[58], 2050);
  EXPECT_EQ(big[60], 2050);

  // Paused: the number stands still.
  coins.SetCoins(2100);
  Time::SetTimeScale(0);
  EXPECT_EQ(RollFrames(rt, coins, 5), (std::vector<int>(5, 2050)));
  Time::SetTimeScale(1);

  // Downward, at the floor speed of 500 a second.
  coins.SetCoins(2000);
  EXPECT_EQ(coins._counterSpeed, 500);
  std::vector<int> down = RollFrames(rt, coins, 20);
  EXPECT_EQ(down.front(), 2041);
  EXPECT_EQ(down.back(), 2000);
}

// Past 500 frames a second a frame's step at the floor speed is under one coin; truncating
// each step alone would freeze the number short of its total.
TEST_F(HudTest, CoinCounterKeepsRollingAtHighFrameRates) {
  UICoinCountController& coins = *controller->_uiCoinCountController;
  for (int fps : {500, 1000, 4000}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    rt.frameTime = 1.0f / static_cast<float>(fps);
    const int from = coins.shownValue();
    coins.SetCoins(from + 50);
    std::vector<int> shown = RollFrames(rt, coins, fps / 20);  // 50 ms: 25 coins at 500 a second
    EXPECT_NEAR(shown.back(), from + 25, 1);
    RollFrames(rt, coins, fps / 10);
    EXPECT_EQ(coins.shownValue(), from + 50);
  }
}

TEST_F(HudTest, NeedleTurnsWithTheEngineSpeed) {
  UITachometerController& tacho = *controller->_uiTachometerController;
  tacho.SetCar(car);
  const float min = tacho._minAngle, max = tacho._maxAngle;
  ASSERT_NE(min, max);
  auto needle = [&] { return tacho._arrow->transform().rotation(); };
  EXPECT_NEAR(needle(), min + (max - min) * 600 / 8000, 1e-3) << "rests at 600 before any report";

  struct Case {
    float rpm;
    float angle;
  };
  for (const Case& c : {Case{0, min}, Case{8000, max}, Case{4000, (min + max) / 2},
                        Case{10000, min + (max - min) * 1.25f}, Case{-800, min - (max - min) * 0.1f}}) {
    SCOPED_TRACE(c.rpm);
    car->OnRpmChanged.Invoke(c.rpm);
    EXPECT_NEAR(needle(), c.angle, 1e-3);
  }
}

TEST_F(HudTest, FuelBarFollowsTankAndLevel) {
  UIFuelLevelController& fuel = *controller->_uiFuelLevelController;
  car->_maxFuel = 40;
  car->_fuelLevel = 30;
  fuel.SetCar(car);
  ui::Slider& bar = *fuel._slider;
  EXPECT_FLOAT_EQ(bar.maxValue(), 40);
  EXPECT_FLOAT_EQ(bar.value(), 30);

  car->SetFuelLevel(12);
  EXPECT_FLOAT_EQ(bar.value(), 12);
  // A bigger tank mid-run rescales the bar but leaves the fuel alone.
  car->SetMaxFuel(60);
  EXPECT_FLOAT_EQ(bar.maxValue(), 60);
  EXPECT_FLOAT_EQ(bar.value(), 12);
  EXPECT_FLOAT_EQ(bar.normalizedValue(), 0.2f);

  // A new tank reports its fuel before its size: the fill must survive the old, smaller range.
  car->SetFuelLevel(90);
  car->SetMaxFuel(90);
  EXPECT_FLOAT_EQ(bar.value(), 90);
  EXPECT_FLOAT_EQ(bar.normalizedValue(), 1);
}

TEST_F(HudTest, FuelBarColourAndLowFuelBlink) {
  const Color full = UIFuelBarLook::FillColor(1), half = UIFuelBarLook::FillColor(0.5f),
              empty = UIFuelBarLook::FillColor(0);
  EXPECT_GT(full.g, full.r) << "green when full";
  EXPECT_GT(half.r, 0.9f);
  EXPECT_GT(half.g, 0.7f) << "yellow at half";
  EXPECT_GT(empty.r, empty.g * 2) << "red when dry";

  UIFuelLevelController& fuel = *controller->_uiFuelLevelController;
  car->_maxFuel = 40;
  car->_fuelLevel = 40;
  fuel.SetCar(car);
  auto* look = fuel.GetComponent<UIFuelBarLook>();
  ASSERT_NE(look, nullptr);
  auto alphas = [&] {
    float lo = 1;
    for (int i = 0; i < 30; ++i) {
      rt.Frame();
      lo = std::min(lo, look->_fill->color.a);
    }
    return lo;
  };
  EXPECT_FLOAT_EQ(alphas(), 1) << "no blinking with a full tank";
  car->SetFuelLevel(6);
  EXPECT_LT(alphas(), 0.5f) << "below a fifth of the tank the bar blinks";
}

TEST_F(HudTest, DistanceLabelReadsWholeMetres) {
  UIDistanceController& distance = *controller->_uiDistanceController;
  distance.SetCar(car);
  for (auto [metres, text] : std::vector<std::pair<int, std::string>>{{0, "0m"}, {1234, "1234m"}}) {
    distance.ValueChanged(metres);
    EXPECT_EQ(distance._distanceLabel->text, text);
  }
  car->SetDistance(57);
  EXPECT_EQ(distance._distanceLabel->text, "57m");
}

}  // namespace
}  // namespace rl::testing
