// Balance, driven by the autopilot on the first level: the starter car with no upgrades earns
// bronze, fully upgraded it reaches the finish. The whole table of cars and levels comes from
// `ridgeline --headless --autopilot` (see the bench for its speed).
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/camera.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/level_scene.h"
#include "game/vehicle/car_controller.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using namespace run_test;

TEST(Balance, StarterCarEarnsBronzeOnTheFirstLevelAndFullyUpgradedReachesTheFinish) {
  const LevelInfo& first = LevelSettings::Instance().LevelsInfo.front();
  struct Case {
    int upgrades;
    int32_t atLeast;
    bool finishes;
  };
  for (const Case c : {Case{0, first.BronzeCupDistance, false},
                       Case{autopilot_session::kMaxUpgradeLevel, first.GoldCupDistance, true}}) {
    SCOPED_TRACE(c.upgrades);
    RunStateGuard guard;
    TestRuntime rt;
    Scene& scene = rt.NewScene(first.SceneName);
    ASSERT_EQ(autopilot_session::Prepare(first.SceneName, StarterCar().Id, c.upgrades), "");
    GameplayController* run = BuildLevelScene(scene, LevelData::Load(first.SceneName), false).controller;
    autopilot_session::Attach(*run);
    // Nobody looks: no world drawing keeps a minute of driving to a few seconds.
    rt.world().FindObjectOfType<Camera>()->SetEnabled(false);
    ASSERT_TRUE(rt.RunUntil([&] { return run->result().has_value(); }, 60 * 60 * 4));
    const int32_t distance = run->car()->Distance();
    std::printf("[figures] %s upgrades %d: %s at %d m, %d coins\n", StarterCar().Id.c_str(),
                c.upgrades, GameResultName(*run->result()), distance, run->Coins());
    EXPECT_GE(distance, c.atLeast);
    EXPECT_EQ(*run->result() == GameResult::LevelComplete, c.finishes);
  }
}

}  // namespace
}  // namespace rl
