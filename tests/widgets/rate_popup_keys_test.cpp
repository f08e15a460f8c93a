// The rate popup is the one whose action works even while it animates (Rate stores "Done"
// and opens the page while the popup grows), so it shows best that keys wait for a popup to
// stand: a key while it grows or shrinks answers nothing, one after it settles answers as its
// button does.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "game/levels/level_menu_scene.h"
#include "game/shell/app_stat.h"
#include "game/shell/scene_loader.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {
namespace {

void Press(TestRuntime& rt, KeyCode key) {
  Input::PressKey(key);
  rt.Frame();
  Input::ReleaseKey(key);
  rt.Frame();
}

std::string Status() { return AppStat::GetStringValue("RatePopupStatus", "(unset)"); }

TEST(RatePopupKeysTest, KeysWaitForThePopupToStandAndThenAnswerAsItsButtons) {
  TestRuntime rt;
  rt.scenes().Register("Menu", BuildLevelMenuScene);
  rt.scenes().LoadSceneNow("Menu");
  rt.Frames(3);
  UIPopupManager& popups = *UIPopupManager::Instance();

  popups.ShowRatePopup();
  rt.Seconds(0.25);  // half grown: its buttons are where a tap could reach them
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Status(), "(unset)") << "Enter while the popup grows rated the game";
  rt.Seconds(1);

  Press(rt, SDLK_ESCAPE);
  EXPECT_EQ(Status(), "Later") << "Escape is Later";
  EXPECT_EQ(AppStat::GetIntValue("RatePopupCount", 6), AppStat::CompletedGameplaySessions() + 12);
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Status(), "Later") << "Enter on the popup being closed rated the game";
  rt.Seconds(1);

  popups.ShowRatePopup();
  rt.Seconds(1);
  // A scene change under way: the popup takes no keys, as no button takes taps.
  rt.scenes().Register("Elsewhere", [](Scene&) {});
  SceneLoader::Instance()->LoadLevel("Elsewhere", false);
  ASSERT_TRUE(SceneLoader::Instance()->InProgress());
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Status(), "Later") << "Enter during a scene load rated the game";
}

TEST(RatePopupKeysTest, EnterOnASettledPopupIsRate) {
  TestRuntime rt;
  rt.scenes().Register("Menu", BuildLevelMenuScene);
  rt.scenes().LoadSceneNow("Menu");
  rt.Frames(3);
  UIPopupManager::Instance()->ShowRatePopup();
  rt.Seconds(1);
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Status(), "Done") << "Enter is Rate";
}

}  // namespace
}  // namespace rl
