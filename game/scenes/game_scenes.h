#pragma once
namespace rl {
class SceneManager;
// Registers every scene of the game by name: "Boot", "Loader", "GarageMenu" and the levels.
void RegisterGameScenes(SceneManager& scenes);
}  // namespace rl
