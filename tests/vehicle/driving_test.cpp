// Headless driving checks of every shipped car on test terrain: hill start, top speed, brakes,
// a 2 m drop, and wheels never sinking into the ground. The figures are printed and recorded
// as test properties so tuning can be compared run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "game/session/run_state.h"
#include "game/session/input_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_template.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

constexpr float kSlopeDegrees = 20;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(Vec2::Dot(p - a, ab) / ab.LengthSquared(), 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

// (car id, fully upgraded)
struct DrivingTest : ::testing::TestWithParam<std::tuple<std::string, bool>> {
  RunStateGuard guard;
  TestRuntime rt;
  CarController* car = nullptr;
  CarTemplate t;
  std::vector<Vec2> surface;
  int upsideDown = 0;
  float deepest = 1e9f;  // smallest wheel clearance seen: distance to the ground minus radius

  std::string Id() const { return std::get<0>(GetParam()); }
  bool Upgraded() const { return std::get<1>(GetParam()); }
  size_t Level() const { return Upgraded() ? t.wheelSets.size() - 1 : 0; }

  void SetUp() override {
    rt.NewScene();
    t = LoadCarTemplate(Id());
    std::vector<std::string> owned;
    auto own = [&](const auto& levels) {
      for (size_t l = 0; l < levels.size(); ++l)
        if (l == 0 || Upgraded()) owned.push_back(levels[l].id);
    };
    own(t.engines);
    own(t.transmissions);
    own(t.suspensions);
    own(t.wheelSets);
    own(t.breaks);
    own(t.fuels);
    SetOwnedUpgrades(Id(), owned);
  }
  // Body height above flat ground with the base tyres just touching.
  float RestHeight() const {
    float h = 0;
    for (size_t i = 0; i < t.wheels.size(); ++i)
      h = std::max(h, t.wheelSets[Level()].wheels[i].radius - t.suspensions[Level()].items[i].anchorY);
    return h + 0.02f;
  }
  void Ground(std::vector<Vec2> points) {
    surface = points;
    MakeGround(points);
  }
  void Spawn(Vec2 at, float rotation = 0) {
    car = BuildShippedCar(Id());
    car->SetPosition({at.x, at.y, 0});
    car->transform().SetRotation(rotation);
    car->OnCarUpsideDown.Subscribe([this] { ++upsideDown; });
    RunState::State = GameplayState::Play;
    rt.Frame();
  }
  void Drive(float throttle, int frames) {
    for (int i = 0; i < frames; ++i) {
      InputController::Horizontal = throttle;
      rt.Frame();
      Track();
    }
  }
  void Track() {
    for (const auto& wheel : car->wheelsControllers()) {
      Vec2 c = wheel->transform().position().xy();
      float r = wheel->GetComponent<CircleCollider2D>()->radius();
      for (size_t s = 0; s + 1 < surface.size(); ++s)
        deepest = std::min(deepest, DistanceToSegment(c, surface[s], surface[s + 1]) - r);
    }
  }
  float Speed() const { return car->rigidbody()->velocity().Length(); }
  float TopWheelFraction() const {
    float best = 0;
    for (const auto& joint : car->activeWheelsJoints())
      best = std::max(best, std::fabs(joint->jointSpeed()) / std::fabs(car->currentForwardMaxSpeed()));
    return best;
  }
  // How much faster the driven tyres' surface moves than the car, as a fraction.
  float Slip() const {
    float worst = 0;
    for (size_t i = 0; i < car->_wheelsJoints.size(); ++i) {
      const auto& joint = car->_wheelsJoints[i];
      if (car->currentTransmission()->GetRatioByIndex(i) <= 0) continue;
      const float r = car->wheelsControllers()[i]->_radius;
      const float surface = std::fabs(joint->jointSpeed()) * kDeg2Rad * r;
      worst = std::max(worst, surface > 0.1f ? (surface - Speed()) / surface : 0.0f);
    }
    return worst;
  }
  float Tilt() const { return mathf::DeltaAngle(0, car->transform().rotation()); }
  void Figure(const std::string& key, float value) {
    const std::string who = Id() + (Upgraded() ? "+full" : "");
    std::printf("[figures] %-14s %-30s %8.2f\n", who.c_str(), key.c_str(), value);
    RecordProperty(key, std::to_string(value));
  }
};

TEST_P(DrivingTest, ClimbsATwentyDegreeSlopeFromStandstill) {
  const float k = std::tan(kSlopeDegrees * kDeg2Rad);
  Ground({{-40, 0}, {0, 0}, {400, 400 * k}});
  const float h = RestHeight();
  const Vec2 foot{12, 12 * k};
  const Vec2 normal{-std::sin(kSlopeDegrees * kDeg2Rad), std::cos(kSlopeDegrees * kDeg2Rad)};
  Spawn(foot + normal * h, kSlopeDegrees);
  Drive(0, 20);  // let it settle; it starts to roll back
  const float startX = car->transform().position().x;
  Drive(1, 60 * 10);
  const float climbed = (car->transform().position().x - startX) / std::cos(kSlopeDegrees * kDeg2Rad);
  Figure("slope20_climbed_m_in_10s", climbed);
  EXPECT_GT(climbed, 25) << "climbs steadily up the slope";
  EXPECT_EQ(upsideDown, 0);
  EXPECT_LT(std::fabs(Tilt() - kSlopeDegrees), 25) << "no wheelie or flip on the way up";
}

TEST_P(DrivingTest, ReachesTopWheelSpeedOnTheFlatBrakesToAStopAndNeverSinks) {
  std::vector<Vec2> ground = {{-40, 0}, {700, 0}};
  Ground(ground);
  Spawn({0, RestHeight()});
  Drive(0, 30);
  int frames = 0;
  // Top speed is the driven wheels at their motor speed while rolling, not spinning in place.
  while ((TopWheelFraction() < 0.97f || Slip() > 0.05f) && frames < 60 * 25) {
    Drive(1, 1);
    ++frames;
  }
  Figure("seconds_to_top_wheel_speed", frames / 60.0f);
  Figure("top_wheel_fraction", TopWheelFraction());
  ASSERT_GE(TopWheelFraction(), 0.97f) << "never reached its top wheel speed";
  // Hold top speed: once the pitch from accelerating has settled the body must ride steady
  // (no wobble, no hop).
  Drive(1, 120);
  float maxSpin = 0, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 120; ++i) {
    Drive(1, 1);
    maxSpin = std::max(maxSpin, std::fabs(car->rigidbody()->angularVelocity()));
    minY = std::min(minY, car->transform().position().y);
    maxY = std::max(maxY, car->transform().position().y);
  }
  const float top = Speed();
  Figure("top_speed_m_per_s", top);
  Figure("top_speed_body_spin_deg_s", maxSpin);
  Figure("top_speed_body_bob_m", maxY - minY);
  EXPECT_LT(maxSpin, 8) << "the body pitches at top speed";
  EXPECT_LT(maxY - minY, 0.05f) << "the body bobs at top speed";

  const float fromX = car->transform().position().x;
  int brakeFrames = 0;
  while (!car->isReversing() && brakeFrames < 60 * 10) {
    Drive(-1, 1);
    ++brakeFrames;
  }
  Figure("brake_seconds_from_top", brakeFrames / 60.0f);
  Figure("brake_metres_from_top", car->transform().position().x - fromX);
  EXPECT_TRUE(car->isReversing()) << "did not slow to the reverse threshold";
  EXPECT_LT(brakeFrames / 60.0f, 4.5f);
  EXPECT_LT(std::fabs(Tilt()), 30) << "no nose-over under braking";
  Figure("least_wheel_clearance_m", deepest);
  EXPECT_GT(deepest, -0.05f) << "a wheel sank into the ground";
  EXPECT_EQ(upsideDown, 0);
}

TEST_P(DrivingTest, BumpsAtTopSpeedNeitherSinkAWheelNorFlipTheCar) {
  std::vector<Vec2> ground = {{-40, 0}, {150, 0}};
  for (float x = 150; x < 400; x += 6) {
    ground.push_back({x + 2, 0.15f});
    ground.push_back({x + 4, 0});
  }
  ground.push_back({700, 0});
  Ground(ground);
  Spawn({0, RestHeight()});
  Drive(1, 60 * 22);
  Figure("bumps_least_wheel_clearance_m", deepest);
  Figure("bumps_reached_x_m", car->transform().position().x);
  EXPECT_GT(deepest, -0.05f);
  EXPECT_EQ(upsideDown, 0);
  EXPECT_LT(std::fabs(Tilt()), 60);
}

TEST_P(DrivingTest, LandsATwoMetreDropWithoutFlipping) {
  // Off a ledge at speed: a 2 m cliff onto flat ground.
  Ground({{-60, 2}, {10, 2}, {10.01f, 0}, {300, 0}});
  Spawn({-30, 2 + RestHeight()});
  // Full gas up to a brisk 10 m/s, then coast over the edge.
  float worst = 0;
  bool coasting = false;
  for (int i = 0; i < 60 * 8; ++i) {
    coasting = coasting || Speed() >= 10;
    Drive(coasting ? 0.0f : 1.0f, 1);
    worst = std::max(worst, std::fabs(Tilt()));
  }
  Figure("ledge_landed_at_x_m", car->transform().position().x);
  Figure("ledge_worst_tilt_deg", worst);
  Figure("ledge_least_wheel_clearance_m", deepest);
  EXPECT_EQ(upsideDown, 0);
  EXPECT_LT(std::fabs(Tilt()), 15) << "lands back on its wheels";
  EXPECT_GT(deepest, -0.05f);

}

TEST_P(DrivingTest, LandsAFlatTwoMetreFallFromRest) {
  Ground({{-40, 0}, {40, 0}});
  Spawn({0, 2 + RestHeight()});
  float worst = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    Drive(0, 1);
    worst = std::max(worst, std::fabs(Tilt()));
  }
  Figure("drop_worst_tilt_deg", worst);
  Figure("drop_least_wheel_clearance_m", deepest);
  EXPECT_LT(worst, 15);
  EXPECT_GT(deepest, -0.05f);
  EXPECT_EQ(upsideDown, 0);
}

TEST_P(DrivingTest, OnItsRoofTheHeadTouchesDownAndTheCarReportsIt) {
  Ground({{-40, 0}, {40, 0}});
  Spawn({0, 2.5f}, 180);
  rt.Seconds(5);
  Figure("roof_tilt_deg", std::fabs(Tilt()));
  if (GameObject* head = car->gameObject()->Find("Driver/Head")) Figure("roof_head_y", head->transform().position().y);
  EXPECT_GT(std::fabs(Tilt()), 120) << "it should still lie on its roof";
  EXPECT_EQ(upsideDown, 1) << "the head trigger never reached the ground";
}

// Dropped well past its side, a car must end the run wherever it comes to rest on its back:
// a roll cage, a tank or a nose that props it up with the head clear of the ground would leave
// the player stuck until the fuel runs out. (It may also fall back onto its wheels, or a
// bike onto its side.)
TEST_P(DrivingTest, WhereverItRestsOnItsBackTheHeadReachesTheGround) {
  struct Floor {
    const char* name;
    float degrees;
  };
  float worstClearance = -1e9f;  // of the head trigger above the ground, over poses on the back
  for (Floor floor : {Floor{"flat", 0}, Floor{"slope", 15}}) {
    for (float start : {130.f, 145.f, 160.f, 180.f, -130.f, -145.f, -160.f}) {
      SCOPED_TRACE(std::string(floor.name) + " from " + std::to_string(int(start)) + " deg");
      rt.NewScene();
      upsideDown = 0;
      const float k = std::tan(floor.degrees * kDeg2Rad);
      Ground({{-60, -60 * k}, {60, 60 * k}});
      Spawn({0, 2.5f}, start + floor.degrees);
      rt.Seconds(6);
      const float rest = mathf::DeltaAngle(floor.degrees, car->transform().rotation());
      if (std::fabs(rest) <= 120) continue;
      EXPECT_EQ(upsideDown, 1) << "rests at " << rest << " deg with the head clear of the ground";
      if (GameObject* head = car->gameObject()->Find("Driver/Head")) {
        Vec2 p = head->transform().position().xy();
        float clearance = (p.y - k * p.x) / std::sqrt(1 + k * k) - head->GetComponent<CircleCollider2D>()->radius();
        worstClearance = std::max(worstClearance, clearance);
      }
    }
  }
  Figure("back_rest_worst_head_clearance_m", worstClearance);
}

INSTANTIATE_TEST_SUITE_P(Cars, DrivingTest,
                         ::testing::Combine(::testing::Values("rover", "dirtbike", "buggy", "hauler"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param) + (std::get<1>(info.param) ? "_full" : "_base");
                         });

}  // namespace
}  // namespace rl
