// Flips and air time from scripted jumps: the body's angle step by step in the air, then a
// landing on the wheels, on the wheels while tilted over, or on the roof.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/testing/test_runtime.h"
#include "game/run/stunt_detector.h"

namespace rl {
namespace {

constexpr float kStep = 0.02f;

enum class Landing { Wheels, Roof };

struct Jump {
  const char* name;
  int steps;          // airborne steps
  double turnDegrees; // the body's whole turn over the jump, counterclockwise positive
  float landAngle;    // the angle added on the landing step (tilt at touch-down)
  Landing landing;
  std::vector<std::pair<StuntKind, int32_t>> paid;  // kind and coins
};

// Flies one jump: one grounded step, `steps` airborne ones turning evenly, one landing step.
std::vector<Stunt> Fly(StuntDetector& d, const Jump& j, float startAngle = 0) {
  EXPECT_TRUE(d.Step(true, false, startAngle, kStep).empty());
  for (int i = 0; i < j.steps; ++i) {
    const double a = startAngle + j.turnDegrees * (i + 1) / j.steps;
    // Reported like a physics body's angle: wrapped into [0, 360).
    EXPECT_TRUE(d.Step(false, false, static_cast<float>(std::fmod(a + 3600.0, 360.0)), kStep).empty());
  }
  const float touch = static_cast<float>(startAngle + j.turnDegrees + j.landAngle);
  return j.landing == Landing::Wheels ? d.Step(true, false, touch, kStep)
                                      : d.Step(false, true, touch, kStep);
}

TEST(StuntDetector, PaysFlipsAndAirTimeOnlyForAWheelsLanding) {
  const Jump jumps[] = {
      {"short hop, no turn", 20, 0, 0, Landing::Wheels, {}},
      {"one turn back, upright", 40, 360, 0, Landing::Wheels, {{StuntKind::Backflip, 50}}},
      {"one turn forward, landed a little nose down", 40, -360, -20, Landing::Wheels,
       {{StuntKind::Frontflip, 50}}},
      {"two turns", 45, 720, 0, Landing::Wheels, {{StuntKind::DoubleFlip, 150}}},
      {"three turns, long: air time too", 120, 1080, 0, Landing::Wheels,
       {{StuntKind::MultiFlip, 250}, {StuntKind::AirTime, 20}}},
      {"half a turn: on the roof", 60, 180, 0, Landing::Wheels, {}},
      {"a turn landed on its side", 40, 360, 80, Landing::Wheels, {}},
      {"a turn and a long flight ending on the roof", 100, 540, 0, Landing::Roof, {}},
      {"a full turn but the body touches first", 100, 360, 0, Landing::Roof, {}},
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(j.name);
    StuntDetector d;
    const std::vector<Stunt> got = Fly(d, j);
    ASSERT_EQ(got.size(), j.paid.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, j.paid[i].first);
      EXPECT_EQ(got[i].coins, j.paid[i].second);
    }
    EXPECT_FALSE(d.airborne());
  }
}

TEST(StuntDetector, MeasuresAirTimeToTheStep) {
  // 50 steps of 0.02 s are exactly the 1 s minimum, which does not pay; one step more does.
  const struct {
    int steps;
    bool paid;
    int32_t coins;
  } cases[] = {{50, false, 0}, {51, true, 10}, {99, true, 10}, {100, true, 20}, {120, true, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    StuntDetector d;
    const std::vector<Stunt> got = Fly(d, {"", c.steps, 0, 0, Landing::Wheels, {}});
    EXPECT_NEAR(d.airSeconds(), c.steps * kStep, 1e-6);
    ASSERT_EQ(got.size(), c.paid ? 1u : 0u);
    if (!c.paid) continue;
    EXPECT_EQ(got[0].kind, StuntKind::AirTime);
    EXPECT_NEAR(got[0].airSeconds, c.steps * kStep, 1e-5);
    EXPECT_EQ(got[0].coins, c.coins);
  }
}

TEST(StuntDetector, CountsTurnsWhicheverWayTheAngleWraps) {
  // A body that reports unwrapped angles and one that starts tilted on a ramp face count the same.
  StuntDetector d;
  ASSERT_TRUE(d.Step(true, false, 30, kStep).empty());
  for (int i = 1; i <= 40; ++i) d.Step(false, false, 30.0f + 18.0f * i, kStep);  // 720 degrees
  const std::vector<Stunt> got = d.Step(true, false, 750 - 40, kStep);  // touches 10 degrees past
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, StuntKind::DoubleFlip);
  EXPECT_EQ(got[0].turns, 2);
}

TEST(StuntSettings, ShippedValuesLoadAndABrokenAssetFallsBack) {
  TestRuntime rt;
  const StuntSettings shipped = StuntSettings::Load();
  EXPECT_EQ(shipped.FlipReward, 50);
  EXPECT_EQ(shipped.DoubleFlipReward, 150);
  EXPECT_FLOAT_EQ(shipped.MinAirSeconds, 1.0f);

  // A tuning file whose last value is out of range (the ones before it are not half taken), in an assets folder of the test's own.
  const std::filesystem::path root = std::filesystem::path(rt.dataDir()) / "assets";
  std::filesystem::create_directories(root / "Settings/Run");
  std::ofstream(root / "Settings/Run/Stunts.json")
      << R"({"MinAirSeconds": 2, "AirCoinsPerSecond": 99, "FlipReward": 7, "DoubleFlipReward": 1,
            "ExtraTurnReward": 1, "UprightToleranceDegrees": 500})";
  Resources::SetRoot(root.string());
  const StuntSettings fallback = StuntSettings::Load();
  Resources::SetRoot("");
  EXPECT_FLOAT_EQ(fallback.MinAirSeconds, StuntSettings{}.MinAirSeconds);
  EXPECT_EQ(fallback.AirCoinsPerSecond, StuntSettings{}.AirCoinsPerSecond);
  EXPECT_EQ(fallback.FlipReward, StuntSettings{}.FlipReward);
}

}  // namespace
}  // namespace rl
