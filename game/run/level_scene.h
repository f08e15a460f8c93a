#pragma once
// Builds a level scene from its data ("Levels/<SceneName>"): sky and parallax background,
// terrain chunks with their colliders and looks, coins, fuel canisters, the finish arch, the
// follow camera and the run controller with the pedals, and the HUD unless asked not to.
#include <string>

#include "game/run/level_data.h"
#include "game/run/terrain_generator.h"

namespace rl {

class Scene;
class SceneManager;
class GameplayController;

struct BuiltLevel {
  GameplayController* controller = nullptr;
  TerrainLayout layout;
};

// Throws AssetError for bad level data or a level id the catalogue does not know.
// Without the HUD for runs nobody watches (balance checks, benchmarks).
BuiltLevel BuildLevelScene(Scene& scene, const LevelData& level, bool withHud = true);
void BuildLevelScene(Scene& scene, const std::string& sceneName);
// Registers every level of the catalogue under its scene name (the game does this from
// game/scenes).
void RegisterLevelScenes(SceneManager& scenes);

}  // namespace rl
