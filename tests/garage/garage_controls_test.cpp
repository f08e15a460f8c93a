// The garage's controls: keys step the cars and press start through the button base (so
// they do nothing where a tap would do nothing), the start control loads the chosen level,
// the settings window carries both volume sliders and the language slot, and the back
// control appears once the level selection exists.
#include "tests/garage/garage_fixture.h"

#include <SDL_keycode.h>

#include "engine/app/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "game/catalogue/level_progress.h"
#include "game/catalogue/level_settings.h"
#include "game/garage/garage_settings_window.h"
#include "game/shell/scene_loader.h"
#include "game/shell/shell_scenes.h"
#include "game/shell/sound_manager.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl::testing {
namespace {

class GarageControlsTest : public GarageTest {
 protected:
  void SetUp() override {
    GarageTest::SetUp();
    RegisterShellScenes(rt.scenes());
    for (const LevelInfo& level : LevelSettings::Instance().LevelsInfo)
      rt.scenes().Register(level.SceneName, [](Scene&) {});
  }
  void Key(SDL_Keycode key) {
    Input::PressKey(key);
    rt.Frame();
    Input::ReleaseKey(key);
    rt.Frames(2);
  }
  bool Loading() { return SceneLoader::Instance()->InProgress(); }
  bool ReachedScene(const std::string& name) {
    return rt.RunUntil(
        [&] {
          Scene* active = rt.scenes().GetActiveScene();
          return active && active->name() == name && !Loading();
        },
        60 * 10);
  }
};

TEST_F(GarageControlsTest, ArrowKeysStepTheCarsAndStopAtTheEnds) {
  Open();
  Key(SDLK_LEFT);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
  Key(SDLK_RIGHT);
  EXPECT_EQ(garage->focusedCar()->Id, "dirtbike");
  Key(SDLK_LEFT);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
  // A popup over the garage takes the keys away from it.
  UIPopupManager::Instance()->ShowMoneyWarningPopup(10);
  rt.Frame();
  Key(SDLK_RIGHT);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
}

TEST_F(GarageControlsTest, EnterStartsTheSelectedLevelOnlyWhereStartIsShown) {
  const LevelInfo& dunes = *LevelSettings::Instance().GetLevelInfoById("dunes");
  GameplayContext::Instance().SetSelectedLevel(dunes);
  inventory().GetLevelProgress("dunes")->State = LevelState::Opened;
  Open();
  // A car the player does not own hides start: Enter does nothing.
  Key(SDLK_RIGHT);
  Key(SDLK_RETURN);
  EXPECT_FALSE(Loading());
  Key(SDLK_LEFT);
  Key(SDLK_RETURN);
  EXPECT_TRUE(Loading());
  EXPECT_TRUE(ReachedScene(dunes.SceneName));
  EXPECT_EQ(GameplayContext::Instance().SelectedCar()->Id, "rover");
}

TEST_F(GarageControlsTest, StartWithNoLevelChosenTakesTheFirstOwnedLevel) {
  Open();
  ASSERT_EQ(GameplayContext::Instance().SelectedLevel(), nullptr);
  ASSERT_TRUE(Click("StartButton"));
  const LevelInfo& first = LevelSettings::Instance().LevelsInfo.front();
  ASSERT_NE(GameplayContext::Instance().SelectedLevel(), nullptr);
  EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, first.Id);
  EXPECT_TRUE(ReachedScene(first.SceneName));
}

// A chosen level the player does not own is never started: the control logs and stays.
TEST_F(GarageControlsTest, StartRefusesALevelThatIsNotOwned) {
  GameplayContext::Instance().SetSelectedLevel(*LevelSettings::Instance().GetLevelInfoById("dunes"));
  Open();
  ASSERT_FALSE(inventory().IsLevelPurchased("dunes"));
  ASSERT_TRUE(Click("StartButton"));
  rt.Frames(3);
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(rt.log().Contains("not owned"));
  EXPECT_EQ(rt.scenes().GetActiveScene()->name(), "GarageMenu");
}

TEST_F(GarageControlsTest, TheSettingsWindowHoldsBothVolumesAndTheLanguageSlot) {
  Open();
  auto* settings = World::Get().FindObjectOfType<GarageSettingsWindow>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->isOpen());
  ASSERT_TRUE(Click("SettingsButton"));
  ASSERT_TRUE(settings->isOpen());
  EXPECT_NE(FindWidget(std::string("SettingsWindow/Panel/") + GarageSettingsWindow::kLanguageSlot),
            nullptr);
  // A tap near the left end of each track turns that volume down.
  SoundManager& sound = *SoundManager::Instance();
  for (const char* name : {"MusicSlider", "SoundSlider"}) {
    SCOPED_TRACE(name);
    Vec2 centre;
    ASSERT_TRUE(WidgetCenter(name, centre));
    ui::RectTransform& track = ui::RectOf(*FindWidget(std::string(name))->Find("Track"));
    const float width = track.GetWorldCorners()[2].x - track.GetWorldCorners()[0].x;
    TapScreen(rt, {centre.x - width * 0.4f, centre.y});
    rt.Frame();
  }
  EXPECT_NEAR(sound.MusicVolume(), 0.1f, 0.05f);
  EXPECT_NEAR(sound.SfxVolume(), 0.1f, 0.05f);
  // Keys act on the window, not the garage behind it.
  Key(SDLK_RIGHT);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(settings->isOpen());
}

TEST_F(GarageControlsTest, TheBackControlAppearsOnceTheLevelSelectionExists) {
  Open();
  EXPECT_FALSE(Shown("BackButton"));
  GameplayContext::Forget();
  rt.scenes().Register(kLevelMenuScene, [](Scene&) {});
  rt.scenes().LoadSceneNow("GarageMenu");
  rt.Frames(3);
  ASSERT_TRUE(Shown("BackButton"));
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(ReachedScene(kLevelMenuScene));
}

}  // namespace
}  // namespace rl::testing
