#include "game/scenes/game_scenes.h"

#include "engine/app/scene_manager.h"
#include "game/run/level_scene.h"
#include "game/shell/scene_names.h"
#include "game/shell/shell_scenes.h"
#include "game/widgets/garage_menu_placeholder.h"

namespace rl {

void RegisterGameScenes(SceneManager& scenes) {
  InstallGameHooks();

  // Every scene of the game, one line per subsystem. A subsystem that brings scenes adds its
  // line here and its library to this folder's CMakeLists.txt.
  RegisterShellScenes(scenes);  // "Boot", "Loader" (game/shell)
  RegisterLevelScenes(scenes);  // one per catalogue level (game/run)
  // "GarageMenu": a plain list of levels until the garage (game/garage, rl_garage) replaces
  // this line with its own builder. The level carousel ("LevelMenu", game/levels, rl_levels)
  // registers below it.
  scenes.Register(scenes::kGarageMenu, BuildGarageMenuPlaceholder);
}

}  // namespace rl
