#pragma once
// Builds a level scene from its data ("Levels/<SceneName>"): sky and parallax background,
// terrain chunks with their colliders and looks, coins, fuel canisters, the finish arch, the
// follow camera and the run controller with the pedals, and the HUD unless asked not to.
#include <string>
#include <vector>

#include "game/run/level_data.h"
#include "game/run/terrain_generator.h"

namespace rl {

class GameObject;
class Scene;
class SceneManager;
class GameplayController;

// A level's world without a run, a camera or a car: the sky and parallax background, the
// terrain chunks (built hidden, for a streamer to show) with their colliders and looks, the
// coins and fuel canisters, the finish arch. Every object is a root object of the scene.
struct LevelWorld {
  GameObject* background = nullptr;  // centred on the view by whoever moves the camera
  GameObject* terrain = nullptr;     // parent of the chunks; a streamer goes on it
  GameObject* finish = nullptr;
  std::vector<GameObject*> chunks;   // left to right
};

// `viewAt`: where the view first looks; `referenceY`: the view height at which the parallax
// layers stand where they were authored. Pickups that are not live are looks only: nothing
// picks them up and they pay nothing.
LevelWorld BuildLevelWorld(Scene& scene, const LevelData& level, const TerrainLayout& layout,
                           Vec2 viewAt, float referenceY, bool livePickups);

struct BuiltLevel {
  GameplayController* controller = nullptr;
  TerrainLayout layout;
};

// Throws AssetError for bad level data or a level id the catalogue does not know.
// Without the HUD for runs nobody watches (balance checks, benchmarks).
BuiltLevel BuildLevelScene(Scene& scene, const LevelData& level, bool withHud = true);
// The scene a level's name registers: with its HUD unless the process's runs go unwatched.
void BuildLevelScene(Scene& scene, const std::string& sceneName);
// Whether anyone watches the level runs of this process: yes unless told otherwise. A run
// nobody watches and whose data folder goes at exit (the headless autopilot's) needs no HUD, no
// ghost, no shapes for its sky, background, pickups, pits and finish arch, no parallax sliding
// its background and no shaking view: each is built without them, and every other object and
// component is made and plays as in a watched run.
void SetLevelRunsWatched(bool watched);
// Registers every level of the catalogue under its scene name (the game does this from
// game/scenes).
void RegisterLevelScenes(SceneManager& scenes);

}  // namespace rl
