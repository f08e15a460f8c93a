// The real boot: splash, then through the fade and the loader scene into the menu, with the
// persistent services alive afterwards.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/scene_loader.h"
#include "game/shell/shell_scenes.h"
#include "game/shell/sound_manager.h"
#include "game/widgets/garage_menu_placeholder.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {
namespace {

TEST(BootFlowTest, BootReachesTheMenuThroughTheFadesAndTheLoaderScene) {
  TestRuntime rt;
  RegisterShellScenes(rt.scenes());
  rt.scenes().Register("GarageMenu", BuildGarageMenuPlaceholder);
  std::vector<std::string> loaded;
  rt.scenes().sceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  rt.scenes().LoadSceneNow("Boot");
  rt.Frame();
  ASSERT_TRUE(SceneLoader::Exists());
  bool covered = false;
  ASSERT_TRUE(rt.RunUntil(
      [&] {
        covered |= World::Get().Find("LoaderCanvas") != nullptr;
        Scene* active = rt.scenes().GetActiveScene();
        return active && active->name() == "GarageMenu" && !SceneLoader::Instance()->InProgress();
      },
      60 * 10));
  EXPECT_TRUE(covered) << "the menu came up without a fade";
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Loader", "GarageMenu"}));
  EXPECT_EQ(World::Get().Find("LoaderCanvas"), nullptr) << "the overlay stayed up";
  EXPECT_NE(SoundManager::Instance()->musicSource()->clip, nullptr) << "no menu music";
  EXPECT_NE(UIPopupManager::Instance(), nullptr);
  EXPECT_EQ(World::Get().FindScene("Boot"), nullptr);
}

}  // namespace
}  // namespace rl
