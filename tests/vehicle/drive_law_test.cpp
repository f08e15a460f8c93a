/*
 * Pins down the arithmetic of the drive functions without building a car or a scene. MotorLaw and
 * ReverseDecision are run through tables of named cases, and the reversing flag that the second
 * returns is the kind of input the first takes. RpmTarget and SmoothRpm are checked with worked
 * figures for the rev counter: one gives the value to aim for, the other moves the current reading
 * toward it over a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vehicle/drive_law.h"

namespace rl::drive {
namespace {

// Forward -1800 deg/s (300 rpm), reverse +600 deg/s, 500 N·m before the ratio, brake 350.
constexpr DriveValues kDrive{-1800, 600, 500, 350};

// One row: the settings before, the pedal, flag and gear ratio, and the settings expected after.
struct MotorCase {
  std::string name;
  MotorSettings before;
  float throttle;
  bool reversing;
  float ratio;
  MotorSettings after;
};

TEST(MotorLaw, Table) {
  // Deliberately odd values that match nothing in kDrive, so a row shows whether settings were
  // replaced or kept.
  const MotorSettings old{-1234, 77, true};
  // Drive torque is base torque times throttle size times ratio: half reverse gives 500 * 0.5 *
  // 0.7 = 175. Brake torque ignores both, so a throttle of -0.2 at ratio 0 still yields the full
  // 350.
  const std::vector<MotorCase> cases = {
      {"full gas", old, 1, false, 0.5f, {-1800, 250, true}},
      {"half gas scales the torque", old, 0.5f, false, 0.5f, {-1800, 125, true}},
      {"gas while the reverse flag is still set drives forward", old, 1, true, 0.5f, {-1800, 250, true}},
      {"undriven wheel rolls free under gas", old, 1, false, 0, {-1800, 0, true}},
      {"reverse", old, -1, true, 0.5f, {600, 250, true}},
      {"half reverse", old, -0.5f, true, 0.7f, {600, 175, true}},
      {"undriven wheel rolls free in reverse", old, -1, true, 0, {600, 0, true}},
      {"brake holds the wheel", old, -1, false, 0.5f, {0, 350, true}},
      {"brake holds undriven wheels too", old, -0.2f, false, 0, {0, 350, true}},
      {"pedals up keep the settings with the motor off", old, 0, false, 0.5f, {-1234, 77, false}},
      {"pedals up in reverse keep them too", old, 0, true, 0.5f, {-1234, 77, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MotorLaw(c.before, c.throttle, c.reversing, c.ratio, kDrive), c.after);
  }
}

struct ReverseCase {
  std::string name;
  bool wasReversing;
  float throttle;
  float speed;
  float vx;
  bool reversing;
};

TEST(ReverseDecision, Table) {
  constexpr float kThreshold = 1.0f;
  // Reversing needs a negative throttle. It then starts at or below the threshold speed or with a
  // negative vx, and once started it lasts while the throttle stays negative.
  const std::vector<ReverseCase> cases = {
      {"brake from standstill reverses", false, -1, 0, 0, true},
      {"brake exactly at the threshold reverses", false, -1, 1.0f, 1.0f, true},
      {"brake rolling forward above the threshold only brakes", false, -1, 5, 5, false},
      {"slowed to the threshold while braking: reverse", false, -0.4f, 0.9f, 0.9f, true},
      {"rolling backward fast: reverse at once", false, -1, 6, -6, true},
      {"once reversing, speed no longer matters", true, -1, 8, -8, true},
      {"reversing and pushed forward: still reverse while held", true, -1, 8, 8, true},
      {"brake released ends reverse", true, 0, 0.5f, -0.5f, false},
      {"gas ends reverse", true, 0.3f, 2, -2, false},
      {"gas never starts reverse", false, 1, 0, -3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReverseDecision(c.wasReversing, c.throttle, c.speed, c.vx, kThreshold), c.reversing);
  }
}

TEST(RpmTarget, IdleWithPedalsUpAndSixThousandAtTheBaseEnginesTopSpeed) {
  constexpr float kBaseRpm = 300;
  // About 1.667; the first check below averages 3600 over two wheels to 1800 degrees a second,
  // which is 300 rpm and must read 6000.
  constexpr float kMultiplier = 500 / kBaseRpm;
  // Two driven wheels at full forward speed: 6 * MaxWheelRPM degrees per second each.
  EXPECT_FLOAT_EQ(RpmTarget(1, 2 * 6 * kBaseRpm, 2, kMultiplier), 6000);
  // A bigger engine turning faster reads proportionally higher on the base scale.
  EXPECT_FLOAT_EQ(RpmTarget(1, 6 * 330, 1, kMultiplier), 6600);
  // A negative throttle still reads from wheel speed: 100 rpm is a third of the base speed, hence
  // 2000.
  EXPECT_FLOAT_EQ(RpmTarget(-1, 6 * 100, 1, kMultiplier), 2000);
  // With the throttle at zero the target is idle, even with the wheel at full speed.
  EXPECT_FLOAT_EQ(RpmTarget(0, 6 * kBaseRpm, 1, kMultiplier), kIdleRpm);
  // No driven wheel (a hand-built car): idle instead of a division by zero.
  EXPECT_FLOAT_EQ(RpmTarget(1, 0, 0, kMultiplier), kIdleRpm);
}

TEST(SmoothRpm, EasesTowardTheTargetNeverBelowIdleAndDiesWithTheFuel) {
  const float dt = 1.0f / 60;
  // The step covers 2 * dt = 1/30 of the gap, so 600 moves by 5400 / 30 to 780.
  EXPECT_FLOAT_EQ(SmoothRpm(600, 6000, true, dt), 600 + (6000 - 600) * 2 * dt);
  // A target of 100 is raised to the idle 600 first, so the reading drops to 2920.
  EXPECT_FLOAT_EQ(SmoothRpm(3000, 100, true, dt), 3000 + (600 - 3000) * 2 * dt);
  // With the flag false the target of 6000 is ignored and the reading decays toward zero, here to
  // 2900.
  EXPECT_FLOAT_EQ(SmoothRpm(3000, 6000, false, dt), 3000 * (1 - 2 * dt));
  // A long frame snaps to the target rather than overshooting it.
  EXPECT_FLOAT_EQ(SmoothRpm(600, 6000, true, 1.0f), 6000);
}

}  // namespace
}  // namespace rl::drive
