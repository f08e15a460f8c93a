#include "game/scenes/game_scenes.h"

#include "engine/app/scene_manager.h"
#include "game/run/level_scene.h"
#include "game/shell/scene_names.h"
#include "game/shell/shell_scenes.h"
#include "game/widgets/garage_menu_placeholder.h"

namespace rl {

void RegisterGameScenes(SceneManager& scenes) {
  // Each subsystem adds its scenes here as it lands.
  RegisterShellScenes(scenes);
  RegisterLevelScenes(scenes);
  // Until the garage and level screens land, the menu is a plain list of levels.
  if (!scenes.Has(scenes::kGarageMenu))
    scenes.Register(scenes::kGarageMenu, BuildGarageMenuPlaceholder);
}

}  // namespace rl
