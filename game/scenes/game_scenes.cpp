#include "game/scenes/game_scenes.h"

#include "engine/app/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ads_setup.h"
#include "game/garage/garage_scene.h"
#include "game/levels/level_menu_scene.h"
#include "game/run/level_backdrop.h"
#include "game/run/level_picture.h"
#include "game/run/level_pictures_ahead.h"
#include "game/run/level_scene.h"
#include "game/scenes/unsaved_progress_notice.h"
#include "game/shell/scene_names.h"
#include "game/shell/shell_scenes.h"
#include "game/soundbank/soundbank.h"

namespace rl {

void RegisterGameScenes(SceneManager& scenes, const DiagnosticsOptions& diagnostics) {
  InstallGameHooks();
  InstallDiagnostics(scenes, diagnostics);
  InstallUnsavedProgressNotice(scenes);

  // Every scene of the game, one line per subsystem. A subsystem that brings scenes adds its
  // line here and its library to this folder's CMakeLists.txt.
  RegisterShellScenes(scenes);  // "Boot", "Loader" (game/shell)
  RegisterLevelScenes(scenes);  // one per catalogue level (game/run)
  RegisterGarageScene(scenes);  // "GarageMenu" (game/garage)
  // Ads (game/ads): the manager lives from the boot scene on; the garage's and the level
  // screen's slots get the rewarded-ad button.
  scenes.Register(rl::scenes::kBoot, [](Scene& scene) {
    BuildBootScene(scene);
    BuildAdsServices();
#ifdef __EMSCRIPTEN__
    // The page has one thread: the level screen's card pictures are made behind the splash, one
    // a frame, rather than all in that screen's first frame.
    World::Get().CreateObject("LevelPicturesAhead")->AddComponent<LevelPicturesAhead>();
#endif
  });
  scenes.Register(rl::scenes::kGarageMenu, [](Scene& scene) {
    // A run starts from here: its songs are made while the player picks a car.
    soundbank::RenderSongsAhead(soundbank::SongGroup::Levels);
    BuildGarageMenu(scene);
    if (GameObject* slot = World::Get().Find(kRewardedAdSlot)) BuildWatchAdsButton(*slot);
  });
  // "LevelMenu" (game/levels): its cards look their pictures up by path, so the pictures no
  // artist drew are rendered from the levels' data first.
  // Behind its carousel the focused level plays live (game/run), in place of the screen's
  // drawn backdrop.
  scenes.Register(rl::scenes::kLevelMenu, [](Scene& scene) {
    ProvideLevelPictures();
    BuildLevelMenuScene(scene);
    if (GameObject* slot = World::Get().Find(kLevelMenuAdSlot)) BuildWatchAdsButton(*slot);
    GameObject* canvas = World::Get().Find(kLevelMenuCanvas);
    BuildLevelBackdrop(scene, canvas ? canvas->Find(kLevelMenuBackground) : nullptr);
  });
}

}  // namespace rl
