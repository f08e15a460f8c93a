// The language button in the garage's settings, tapped as a player would: the next language
// is loaded and stored, its flag shows, and the garage speaks it when it is built again.
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/assets/localization.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/scene_loader.h"
#include "game/shell/ui_change_language_button.h"

namespace rl {
namespace {

TEST(LanguageSwitchTest, TheGaragesFlagButtonMovesToTheNextLanguage) {
  TestRuntime rt;
  // Localization and the locale override are process-wide: drop what an earlier test left, and set
  // the locale before Boot, which settles the language.
  Localization::Get().Reset();
  Platform::SetPreferredLocaleOverride("es-MX");
  RegisterGameScenes(rt.scenes());
  rt.scenes().LoadSceneNow("Boot");
  // The scene's name alone is not enough: the loader may still be at work after the scene has
  // become active.
  auto inGarage = [&] {
    Scene* s = rt.scenes().GetActiveScene();
    return s && s->name() == "GarageMenu" && !SceneLoader::Instance()->InProgress();
  };
  auto inLevels = [&] {
    Scene* s = rt.scenes().GetActiveScene();
    return s && s->name() == "LevelMenu" && !SceneLoader::Instance()->InProgress();
  };
  // At 60 frames a second, 60 * 15 allows 15 simulated seconds.
  ASSERT_TRUE(rt.RunUntil(inLevels, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  ASSERT_TRUE(rt.RunUntil(inGarage, 60 * 15));
  // The region is dropped, es-MX giving es, and the single tap below moves on from there to it.
  ASSERT_EQ(Localization::Get().CurrentLanguage(), "es");

  ASSERT_TRUE(ClickWidget(rt, "SettingsButton"));
  rt.Frames(30);
  ASSERT_TRUE(ClickWidget(rt, "LanguageButton"));
  rt.Frames(2);
  EXPECT_EQ(Localization::Get().CurrentLanguage(), "it");
  EXPECT_EQ(KeyValueStore::Main().GetString("lang"), "it");
  auto* button = World::Get().FindObjectOfType<UIChangeLanguageButton>();
  ASSERT_NE(button, nullptr);
  // Holds only if loading the same path again yields the same texture.
  EXPECT_EQ(button->_langIcon->texture, Textures::Load("Localization/Flags/it"));

  // Loaded directly, without the loader, to build the labels anew in the language just chosen.
  rt.scenes().LoadSceneNow("GarageMenu");
  rt.Frames(2);
  auto* start = World::Get().Find("StartButton");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetComponentInChildren<ui::Label>()->text, "Parti");
  // Puts the process-wide state back for the tests that follow.
  Platform::SetPreferredLocaleOverride("");
  Localization::Get().Reset();
}

}  // namespace
}  // namespace rl
