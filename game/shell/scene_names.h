#pragma once
// Names of the scenes the shell moves between. Level scene names normally come from the
// catalogue; the fixed list is the fallback when it cannot be read.
#include <string>
#include <vector>

namespace rl::scenes {

inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kLoader = "Loader";
inline constexpr const char* kGarageMenu = "GarageMenu";

// The levels' scene names, from the catalogue, else the four shipped levels.
std::vector<std::string> LevelScenes();

}  // namespace rl::scenes
