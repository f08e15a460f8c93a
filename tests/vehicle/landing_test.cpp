// Hard landings: the judge's law (threshold, strength, one landing per touch-down on all
// wheels), and a real car dropped onto the ground: thud, dust at the wheels and camera shake
// scaled by the impact, none of it for a soft touch, and no shake when the player turned it off.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "game/session/camera_controller.h"
#include "game/session/run_settings.h"
#include "game/session/run_state.h"
#include "game/shell/sound_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/landing_controller.h"
#include "game/vehicle/landing_feel.h"
#include "game/vehicle/wheel_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

TEST(LandingJudge, ScalesWithTheImpactAndCountsOneLandingPerTouchDown) {
  LandingSettings s;  // 4.5 .. 12 units/s; volume 0.3 .. 1; dust 10 .. 36; merge 0.3 s
  struct Case {
    const char* what;
    int part;
    float impact;
    double time;
    bool lands;
    bool starts;
    float strength;
  };
  const Case cases[] = {
      {"a soft touch", 0, 4.4f, 0.0, false, false, 0},
      {"just hard enough", 0, 4.5f, 1.0, true, true, 0},
      {"the other wheel of it", 1, 8.25f, 1.2, true, false, 0.5f},
      {"a new landing after the merge", 1, 8.25f, 1.6, true, true, 0.5f},
      {"as hard as it gets", 0, 12, 3.0, true, true, 1},
      {"harder still is no more", 1, 40, 4.0, true, true, 1},
      {"the body on its roof", LandingJudge::kBody, 9, 5.0, true, true, 0.6f},
  };
  LandingJudge judge(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto l = judge.TouchDown(c.part, c.impact, c.time);
    ASSERT_EQ(l.has_value(), c.lands);
    if (!l) continue;
    EXPECT_EQ(l->starts, c.starts);
    EXPECT_NEAR(l->strength, c.strength, 1e-4f);
    EXPECT_EQ(l->dust, c.part == LandingJudge::kBody ? 0 : static_cast<int>(10 + 26 * c.strength));
    EXPECT_NEAR(l->thudVolume, c.starts ? 0.3f + 0.7f * c.strength : 0, 1e-4f);
    EXPECT_NEAR(l->shakeAmplitude, c.starts ? 0.05f + 0.2f * c.strength : 0, 1e-4f);
    EXPECT_NEAR(l->shakeSeconds, c.starts ? 0.18f + 0.27f * c.strength : 0, 1e-4f);
  }
}

TEST(LandingSettings, ShippedValuesLoadAndABrokenAssetFallsBack) {
  TestRuntime rt;
  const LandingSettings shipped = LandingSettings::Load();
  EXPECT_FLOAT_EQ(shipped.MinImpactSpeed, 4.5f);
  EXPECT_FLOAT_EQ(shipped.FullImpactSpeed, 12);
  EXPECT_EQ(shipped.DustParticles[1], 36);

  const std::filesystem::path root = std::filesystem::path(rt.dataDir()) / "assets";
  std::filesystem::create_directories(root / "Settings/Run");
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"MinImpactSpeed": 9, "FullImpactSpeed": 3, "MergeSeconds": 0.3, "ThudVolume": [0.3, 1],
           "DustParticles": [8, 30], "ShakeAmplitude": [0.05, 0.25], "ShakeSeconds": [0.2, 0.4],
           "ShakeFrequency": 20})", "must be above"},
      {R"({"MinImpactSpeed": 2, "FullImpactSpeed": 9, "MergeSeconds": 0.3, "ThudVolume": [1, 0.3],
           "DustParticles": [8, 30], "ShakeAmplitude": [0.05, 0.25], "ShakeSeconds": [0.2, 0.4],
           "ShakeFrequency": 20})", "must not exceed"},
      {R"({"MinImpactSpeed": 2, "FullImpactSpeed": 9, "MergeSeconds": 0.3, "ThudVolume": [0.3, 1],
           "DustParticles": [8], "ShakeAmplitude": [0.05, 0.25], "ShakeSeconds": [0.2, 0.4],
           "ShakeFrequency": 20})", "expected [low, high]"},
      {R"([1, 2])", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::ofstream(root / "Settings/Run/Landings.json") << c.text;
    Resources::SetRoot(root.string());
    const LandingSettings fallback = LandingSettings::Load();
    Resources::SetRoot("");
    Resources::UnloadUnusedAssets();
    EXPECT_FLOAT_EQ(fallback.MinImpactSpeed, LandingSettings{}.MinImpactSpeed);
    EXPECT_FLOAT_EQ(fallback.ThudVolume[0], LandingSettings{}.ThudVolume[0]);
    EXPECT_TRUE(rt.log().Contains(c.message));
  }
}

// The test car dropped flat from a height onto flat ground, in a run with a follow camera.
struct LandingTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  CarController* car = nullptr;
  CameraController* camera = nullptr;
  LandingController* landing = nullptr;

  void SetUp() override {
    rt.NewScene();
    run_settings::SetCameraShake(true);
  }

  // Drops the car with its tyres `height` above the ground and lets it settle.
  void Drop(float height) {
    MakeFlatGround();
    camera = MakeFollowCamera();
    car = BuildCar(TestCarDoc());
    car->SetPosition({10, 0.92f + height, 0});
    car->SetCamera(camera);
    RunState::State = GameplayState::Play;
    rt.Frame();  // the car sets itself up
    landing = car->gameObject()->AddComponent<LandingController>();
    landing->Setup(car, camera, LandingSettings{});
  }

  int OneShots() const {
    SoundManager* sound = SoundManager::Instance();
    return sound && sound->sfxSource() ? sound->sfxSource()->playingOneShots() : 0;
  }

  // Frames until the car has been down a while; the largest camera offset from the shake,
  // as the camera shows it (its place less the follow position), and the sound's one-shots.
  struct Seen {
    float shake = 0;
    int oneShots = 0;
    int dust = 0;
  };
  Seen Watch() {
    Seen seen;
    for (int i = 0; i < 150; ++i) {
      rt.Frame();
      const Vec3 c = camera->transform().position(), p = car->transform().position();
      seen.shake = std::max(seen.shake, Vec2{c.x - (p.x + camera->_delta), c.y - p.y}.Length());
      seen.oneShots = std::max(seen.oneShots, OneShots());
      if (landing->dust()) seen.dust = std::max(seen.dust, landing->dust()->particleCount());
    }
    return seen;
  }
};

TEST_F(LandingTest, AHarderLandingThudsRaisesMoreDustAndShakesMore) {
  struct Case {
    float height;
    bool lands;
  };
  float lastShake = 0;
  int lastDust = 0;
  float lastVolume = 0;
  for (Case c : {Case{0.4f, false}, Case{2.0f, true}, Case{6.0f, true}}) {
    SCOPED_TRACE(c.height);
    rt.NewScene();
    Drop(c.height);
    const Seen seen = Watch();
    if (!c.lands) {
      EXPECT_TRUE(landing->landings().empty()) << "a soft touch-down counted as a landing";
      EXPECT_EQ(seen.oneShots, 0);
      EXPECT_EQ(seen.dust, 0);
      EXPECT_LT(seen.shake, 1e-4f);
      continue;
    }
    ASSERT_FALSE(landing->landings().empty());
    const Landing& first = landing->landings().front();
    EXPECT_TRUE(first.starts);
    int starts = 0, dust = 0;
    for (const Landing& l : landing->landings()) {
      starts += l.starts;
      dust += l.dust;
    }
    EXPECT_EQ(starts, 1) << "one drop, one thud";
    EXPECT_GE(landing->landings().size(), 2u) << "both wheels raise dust";
    EXPECT_EQ(seen.oneShots, 1);
    EXPECT_GE(seen.dust, dust * 3 / 4) << "the burst is in the air";
    EXPECT_GT(seen.shake, 0.01f);
    EXPECT_LE(seen.shake, first.shakeAmplitude * 1.2f + 0.01f);
    EXPECT_GT(first.thudVolume, lastVolume);
    EXPECT_GT(seen.dust, lastDust);
    EXPECT_GT(seen.shake, lastShake);
    lastVolume = first.thudVolume;
    lastDust = seen.dust;
    lastShake = seen.shake;
    // The dust is the level's: the colour the run gave the wheels' own dust.
    EXPECT_EQ(landing->dust()->startColor, car->_wheelsParticles.front()->startColor);
  }
}

// Rolling fast from the flat into a climb that is the next piece of ground (as the next chunk
// of a level), each wheel meets it while it still touches the flat: a contact begins with a
// closing speed along the new normal, but the wheel never left the ground.
TEST_F(LandingTest, RollingOntoTheNextPieceOfGroundIsNoLanding) {
  const float slope = 20 * 3.14159265f / 180;
  MakeGround({{-50, 0}, {20, 0}});
  MakeGround({{20, 0}, {120, 100 * std::tan(slope)}}, 0.6f, "NextChunk");
  camera = MakeFollowCamera();
  car = BuildCar(TestCarDoc());
  car->SetPosition({10, 0.92f, 0});
  car->SetCamera(camera);
  RunState::State = GameplayState::Play;
  rt.Frames(30);  // set up and settled on the flat
  landing = car->gameObject()->AddComponent<LandingController>();
  landing->Setup(car, camera, LandingSettings{});
  const float speed = 16;
  ASSERT_GT(speed * std::sin(slope), LandingSettings{}.MinImpactSpeed) << "the crease would count";
  // Flung at the climb on its wheels, as a car arriving at speed.
  car->rigidbody()->SetVelocity({speed, 0});
  for (const auto& wheel : car->wheelsControllers()) wheel->_rigidBody->SetVelocity({speed, 0});
  bool airborne = false;
  for (int i = 0; i < 60; ++i) {
    rt.Frame();
    airborne = airborne || car->IsInTheAir();
  }
  ASSERT_GT(car->transform().position().x, 23) << "both wheels on the climb";
  ASSERT_FALSE(airborne) << "the car left the ground: a real landing follows";
  EXPECT_TRUE(landing->landings().empty());
}

TEST_F(LandingTest, WithTheShakeTurnedOffTheCameraHoldsStill) {
  run_settings::SetCameraShake(false);
  Drop(6.0f);
  const Seen seen = Watch();
  ASSERT_FALSE(landing->landings().empty());
  EXPECT_EQ(seen.oneShots, 1) << "the thud still sounds";
  EXPECT_GT(seen.dust, 0) << "the dust still flies";
  EXPECT_LT(seen.shake, 1e-4f);
  EXPECT_EQ(camera->shakeOffset().x, 0);
  EXPECT_EQ(camera->shakeOffset().y, 0);
  // The setting is the player's, kept across sessions under its own key.
  EXPECT_FALSE(run_settings::CameraShake());
  run_settings::SetCameraShake(true);
  EXPECT_TRUE(run_settings::CameraShake());
}

}  // namespace
}  // namespace rl
