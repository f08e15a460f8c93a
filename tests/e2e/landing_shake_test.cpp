// The camera shake of a hard landing through the real game: the first level's jump landed by
// the autopilot shakes the view; turned off in the garage's settings (the switch writes its
// own key), the next run lands as hard, with its thud and dust, and the view holds still.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/session/camera_controller.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/landing_controller.h"
#include "game/widgets/ui_toggle_switch.h"
#include "tests/e2e/game_driving.h"

namespace rl {
namespace {

struct LandingShakeTest : ::testing::Test {
  TestRuntime rt;

  void SetUp() override {
    GameplayContext::Forget();
    RegisterGameScenes(rt.scenes());
  }
  void TearDown() override { GameplayContext::Forget(); }


  struct Seen {
    int landings = 0;  // that started a thud
    float shake = 0;   // the largest offset of the view
  };
  // From the garage: the autopilot drives the first level past its jump.
  Seen DriveTheFirstJump() {
    Seen seen;
    EXPECT_TRUE(ClickWidget(rt, "StartButton"));
    GameplayController* run = nullptr;
    EXPECT_TRUE(rt.RunUntil([&] { return (run = PlayingRunLoaded()) != nullptr; }, 60 * 15));
    if (!run) return seen;
    autopilot_session::Attach(*run);
    auto* landing = run->car()->GetComponent<LandingController>();
    EXPECT_NE(landing, nullptr);
    if (!landing) return seen;
    for (int i = 0; i < 60 * 60 && run->car()->Distance() < 320 && !run->result(); ++i) {
      rt.Frame();
      if (CameraController::MainCamera) {
        const Vec2 o = CameraController::MainCamera->shakeOffset();
        seen.shake = std::max(seen.shake, std::max(std::abs(o.x), std::abs(o.y)));
      }
    }
    for (const Landing& l : landing->landings()) seen.landings += l.starts;
    run->Pause();
    run->Exit();
    EXPECT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
    return seen;
  }
};

TEST_F(LandingShakeTest, TheJumpShakesTheViewUntilTheSettingTurnsItOff) {
  rt.scenes().LoadSceneNow("Boot");
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "LevelMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));

  const Seen on = DriveTheFirstJump();
  EXPECT_GE(on.landings, 1) << "the jump lands hard";
  EXPECT_GT(on.shake, 0.01f);

  ASSERT_NO_FATAL_FAILURE(TurnOffInTheSettings(rt, "ShakeSwitch", "CameraShake"));

  const Seen off = DriveTheFirstJump();
  EXPECT_GE(off.landings, 1) << "the landing itself is still felt: thud and dust";
  EXPECT_EQ(off.shake, 0.0f);

  ASSERT_TRUE(ClickWidget(rt, "SettingsButton"));
  rt.Frames(30);
  EXPECT_FALSE(World::Get().Find("ShakeSwitch")->GetComponent<UIToggleSwitch>()->isOn());
}

}  // namespace
}  // namespace rl
