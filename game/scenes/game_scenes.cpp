#include "game/scenes/game_scenes.h"

#include "engine/app/scene_manager.h"

namespace rl {

void RegisterGameScenes(SceneManager& scenes) {
  // Each subsystem adds its scenes here as it lands.
  (void)scenes;
}

}  // namespace rl
