// The pause window's animations on real time, its buttons, and the ways into a pause.
#include <SDL_keycode.h>

#include "engine/input/input.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/image.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_run_pause_control.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/scene_loader.h"
#include "hud_fixture.h"

namespace rl::testing {
namespace {

class PauseTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The run controller never wakes here, so nothing else empties the static event.
    GameplayController::OnGamePaused.Clear();
    token = GameplayController::OnGamePaused.Subscribe([this](bool p) { paused.push_back(p); });
  }
  void TearDown() override {
    token.Unsubscribe();
    HudTest::TearDown();
  }
  UIPauseWindowController& window() { return *controller->_uiPauseWindowController; }
  bool open() { return window().gameObject()->activeSelf(); }
  float scale() { return window()._inner->transform().localScale().x; }
  float alpha() { return window()._background->color.a; }

  EventToken token;
  std::vector<bool> paused;
};

TEST_F(PauseTest, OpensOnRealTimeWhileTheRunStandsStill) {
  EXPECT_FALSE(open());
  controller->Pause();
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(open());
  EXPECT_TRUE(window().Locked);
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(alpha(), 0);
  rt.Seconds(0.15);
  EXPECT_GT(scale(), 0.5f);
  EXPECT_TRUE(window().Locked);
  rt.Seconds(0.15);
  EXPECT_FALSE(window().Locked);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FLOAT_EQ(alpha(), 0.33f);
  EXPECT_EQ(paused, (std::vector<bool>{true}));
}

TEST_F(PauseTest, ContinueWhileOpeningResumesButLeavesTheWindowUp) {
  controller->Pause();
  rt.Frames(3);
  window().Continue();
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  EXPECT_EQ(Time::timeScale(), 1);
  rt.Seconds(0.4);
  EXPECT_TRUE(open()) << "a locked window ignores Hide";
  EXPECT_FALSE(window().Locked);

  // A second Continue closes it, and tells the run once more.
  window().Continue();
  EXPECT_TRUE(window().Locked);
  EXPECT_EQ(Time::timeScale(), 1);
  rt.Seconds(0.2);
  EXPECT_TRUE(open());
  rt.Seconds(0.1);
  EXPECT_FALSE(open());
  EXPECT_FALSE(window().Locked);
  EXPECT_EQ(alpha(), 0);
  EXPECT_EQ(paused, (std::vector<bool>{true, false, false}));
}

TEST_F(PauseTest, ButtonAndBackKeyPauseAndContinue) {
  ASSERT_TRUE(ClickWidget(rt, "PauseButton"));
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  rt.Seconds(0.4);
  ASSERT_TRUE(ClickWidget(rt, "ContinueButton"));
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  rt.Seconds(0.4);
  EXPECT_FALSE(open());

  auto back = [&] {
    Input::PressKey(SDLK_ESCAPE);
    rt.Frame();
    Input::ReleaseKey(SDLK_ESCAPE);
    rt.Frame();
  };
  back();
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  rt.Seconds(0.4);
  back();
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  rt.Seconds(0.4);
  EXPECT_FALSE(open());
  EXPECT_EQ(paused, (std::vector<bool>{true, false, true, false}));
}

// Enter presses the open window's primary control, as a tap on it would: nothing while the
// pause window opens, Continue once it stands, Restart on the result window.
TEST_F(PauseTest, EnterPressesTheWindowsPrimaryControl) {
  auto enter = [&] {
    Input::PressKey(SDLK_RETURN);
    rt.Frame();
    Input::ReleaseKey(SDLK_RETURN);
    rt.Frame();
  };
  controller->Pause();
  enter();  // still opening
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  rt.Seconds(0.4);
  enter();
  EXPECT_EQ(GameplayController::State, GameplayState::Play);

  GameplayController::State = GameplayState::Finised;  // as the run's ending sets it
  controller->_resultWindow->Show(0, 10, GameResult::OutOfFuel);
  rt.Seconds(0.4);
  const size_t events = AnalyticsManager::Outbox().size();
  enter();
  ASSERT_GT(AnalyticsManager::Outbox().size(), events);
  EXPECT_EQ(AnalyticsManager::Outbox().back().name, "FinishRestart");
}

TEST_F(PauseTest, AFinishedRunCannotBePaused) {
  // Its result window has credited the coins; the pause window's Exit would do it again.
  GameplayController::State = GameplayState::Finised;
  ASSERT_TRUE(ClickWidget(rt, "PauseButton"));
  Input::PressKey(SDLK_ESCAPE);
  rt.Frame();
  Input::ReleaseKey(SDLK_ESCAPE);
  controller->Pause();  // nor can the run itself be asked to
  rt.Seconds(0.4);
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(open());
  EXPECT_TRUE(paused.empty());
}

TEST_F(PauseTest, BackIsIgnoredWhileASceneLoads) {
  // After Restart the next scene loads behind a fade; Back then must not continue the run
  // being left, which could still end and pay its coins again.
  controller->Pause();
  rt.Seconds(0.4);
  rt.scenes().Register("Elsewhere", [](Scene&) {});
  rt.scenes().framesToReady = 30;  // a load that takes half a second
  SceneLoader::Instance()->LoadLevel("Elsewhere", false);
  rt.Frames(3);
  ASSERT_TRUE(SceneLoader::Instance()->InProgress());
  Input::PressKey(SDLK_ESCAPE);
  rt.Frame();
  Input::ReleaseKey(SDLK_ESCAPE);
  rt.Frame();
  EXPECT_EQ(GameplayController::State, GameplayState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(open());
  EXPECT_EQ(paused, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace rl::testing
