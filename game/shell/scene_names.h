#pragma once
// Names of the scenes the shell moves between. The levels' scene names belong to the
// catalogue, which sits above the shell: the game hands them in at start-up (game/scenes).
#include <functional>
#include <string>
#include <vector>

namespace rl::scenes {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kLoader = "Loader";
inline constexpr const char* kLevelMenu = "LevelMenu";
inline constexpr const char* kGarageMenu = "GarageMenu";

using LevelScenesSource = std::function<std::vector<std::string>()>;
// Where LevelScenes() reads from; an empty source unwires it.
void SetLevelScenesSource(LevelScenesSource source);
// The levels' scene names from the wired source; empty, with a warning, when nothing is wired.
std::vector<std::string> LevelScenes();

}  // namespace rl::scenes
