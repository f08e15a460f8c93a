#pragma once
// The shapes of the level backgrounds, drawn from a few parameters per layer: the sky
// gradient, and for each parallax layer one repeat of its scenery (mountains, dunes, clouds,
// stars, pines ...). Coordinates are the background's own view units: the view is always
// 15 units high there (the background scales with the camera's zoom), x centred.
#include <cstdint>
#include <vector>

#include "engine/render/shape.h"
#include "game/run/level_data.h"

namespace rl::background_art {

// A repeat is this wide; each layer draws four side by side and slides by less than one.
constexpr float kRepeat = 40;
constexpr float kViewHalfHeight = 7.5f;

Shape Sky(Color top, Color bottom);
// One layer's scenery over [-kRepeat, 3 kRepeat), seeded so a level always looks the same.
std::vector<Shape> Layer(const BackgroundLayer& layer, uint32_t seed);

}  // namespace rl::background_art
