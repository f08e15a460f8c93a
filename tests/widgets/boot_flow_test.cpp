// The real boot: splash, then through the fade and the loader scene into the menu, with the
// persistent services alive afterwards.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/app/platform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/scene_loader.h"
#include "game/shell/shell_scenes.h"
#include "game/shell/sound_manager.h"
#include "game/levels/level_menu_scene.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {
namespace {

// Follows one boot from "Boot" to "LevelMenu", recording what exists only during the transition,
// then checks the state that must remain after it.
TEST(BootFlowTest, BootReachesTheMenuThroughTheFadesAndTheLoaderScene) {
  TestRuntime rt;
  RegisterShellScenes(rt.scenes());
  rt.scenes().Register("LevelMenu", BuildLevelMenuScene);
  rt.scenes().Register("GarageMenu", [](Scene&) {});
  std::vector<std::string> loaded;
  // Subscribed before "Boot" is loaded, so that "Boot" is the first name in the list compared
  // below.
  rt.scenes().sceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  rt.scenes().LoadSceneNow("Boot");
  rt.Frame();
  ASSERT_TRUE(SceneLoader::Exists());
  bool covered = false;
  ASSERT_TRUE(rt.RunUntil(
      [&] {
        // The overlay is gone again by the end of the wait, so its presence is latched with |= on
        // each poll instead of being checked once afterwards.
        covered |= World::Get().Find("LoaderCanvas") != nullptr;
        Scene* active = rt.scenes().GetActiveScene();
        // Both conditions are needed: the menu can already be the active scene while the loader is
        // still finishing its transition.
        return active && active->name() == "LevelMenu" && !SceneLoader::Instance()->InProgress();
      },
      60 * 10));
  EXPECT_TRUE(covered) << "the menu came up without a fade";
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Loader", "LevelMenu"}));
  EXPECT_EQ(World::Get().Find("LoaderCanvas"), nullptr) << "the overlay stayed up";
  EXPECT_NE(SoundManager::Instance()->musicSource()->clip, nullptr) << "no menu music";
  EXPECT_NE(UIPopupManager::Instance(), nullptr);
  EXPECT_EQ(World::Get().FindScene("Boot"), nullptr);

  // The level screen and the garage are both menu scenes: the track runs on between them.
  auto* track = SoundManager::Instance()->musicSource()->clip.get();
  SceneLoader::Instance()->LoadLevel("GarageMenu", true);
  ASSERT_TRUE(rt.RunUntil([&] { return !SceneLoader::Instance()->InProgress(); }, 60 * 10));
  // Compares the clip's address, so reloading an equal clip during the scene change would fail as
  // well as switching to another one.
  EXPECT_EQ(SoundManager::Instance()->musicSource()->clip.get(), track);
  EXPECT_TRUE(SoundManager::Instance()->musicSource()->isPlaying());
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

// Taps the same spot twice, once without the overlay and once with it. The first tap proves that
// the button can be hit there, which gives the unchanged count at the end its meaning.
TEST(BootFlowTest, TheFadeOverlayTakesEveryTouchWhileShown) {
  TestRuntime rt;
  RegisterShellScenes(rt.scenes());
  rt.scenes().Register("Target", [](Scene&) {});
  rt.scenes().LoadSceneNow("Boot");
  ui::Canvas& canvas = ui::CreateCanvas("Screen", 0);
  GameObject& go = ui::CreateUiObject(*canvas.gameObject(), "Big", {0.5f, 0.5f}, {0, 0}, {1600, 900});
  go.AddComponent<ui::Image>();
  int clicks = 0;
  go.AddComponent<ui::Button>()->onClick.Subscribe([&] { ++clicks; });
  rt.Frame();
  const Vec2 centre{Platform::ScreenWidth() / 2.0f, Platform::ScreenHeight() / 2.0f};
  auto tap = [&] {
    // Press and release fall in separate frames, so the UI gets to process each of them.
    Input::TouchDown(1, centre);
    rt.Frame();
    Input::TouchUp(1, centre);
    rt.Frame();
  };
  tap();
  ASSERT_EQ(clicks, 1) << "the control tap did not land";

  SceneLoader::Instance()->LoadLevel("Target", false);
  rt.Frames(3);
  // Without this check a missing overlay would be confused with one that lets touches through.
  ASSERT_NE(World::Get().Find("LoaderCanvas"), nullptr);
  tap();
  // The count of 1 is the control tap alone.
  EXPECT_EQ(clicks, 1) << "a touch went through the fade overlay";
}

}  // namespace
}  // namespace rl
