#pragma once
// The vector looks of a level's things, shared by the level scene and the level pictures of
// the menu: coins, fuel canisters and the finish arch (the ground is ground_art.h's).
// Coordinates are local to the object that draws them, in metres.
#include <cstdint>
#include <vector>

#include "engine/render/shape.h"
#include "game/run/level_data.h"

namespace rl::level_looks {

// The far wall of a hole in the ground, between its two rims and its floor: drawn behind the
// ground, so a hole reads as a trench in the earth instead of a window onto the scenery.
std::vector<Shape> PitBack(const LevelLooks& looks, Vec2 lipTop, Vec2 farTop, float floor);
// A coin of face value 5, 10, 25 or 100 (the big one carries a gem), centred on the origin.
std::vector<Shape> Coin(int32_t value);
std::vector<Shape> Jerrycan();
// The chequered arch over the finish line between the two ground heights.
std::vector<Shape> Finish(float leftGround, float rightGround, float top);

}  // namespace rl::level_looks
