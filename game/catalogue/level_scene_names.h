#pragma once
// The scene names of the catalogue's levels, for registering the level scenes and choosing
// their music.
#include <string>
#include <vector>

namespace rl {

// In catalogue order; the four shipped levels when the catalogue is empty or unreadable
// (logged), so the game still has levels to drive.
std::vector<std::string> LevelSceneNames();

}  // namespace rl
