#pragma once
// The vector looks of a level's things, shared by the level scene and the level pictures of
// the menu: the ground (fill, surface strip and its darker edge), coins, fuel canisters and
// the finish arch. Coordinates are local to the object that draws them, in metres.
#include <cstdint>
#include <vector>

#include "engine/render/shape.h"
#include "game/run/level_data.h"

namespace rl::level_looks {

// `outline` closes the ground's fill; `surface` is the line the strips follow (it may run on
// past the fill to meet the next piece).
std::vector<Shape> Ground(const LevelLooks& looks, const std::vector<Vec2>& outline,
                          const std::vector<Vec2>& surface, Color fillTop, Color fillBottom,
                          bool ice);
// The far wall of a hole in the ground, between its two rims and its floor: drawn behind the
// ground, so a hole reads as a trench in the earth instead of a window onto the scenery.
std::vector<Shape> PitBack(const LevelLooks& looks, Vec2 lipTop, Vec2 farTop, float floor);
// A coin of face value 5, 10, 25 or 100 (the big one carries a gem), centred on the origin.
std::vector<Shape> Coin(int32_t value);
std::vector<Shape> Jerrycan();
// The chequered arch over the finish line between the two ground heights.
std::vector<Shape> Finish(float leftGround, float rightGround, float top);

}  // namespace rl::level_looks
