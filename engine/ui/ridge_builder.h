#pragma once
// A silhouette of rolling hills for backdrops built in code: one polygon image, filled from the
// bottom of its rectangle up to the line
//
//   y(x) = base + amplitude * sin(x * frequency + seed)
//               + detail * sin(x * detailFrequency + seed * detailSeedScale),
//
// clamped to [low, high], with x and y in 0..1 of the rectangle, sampled at steps + 1 points.
// The long wave gives the hills, the short one the bumps on them; the seed shifts both so two
// ranges built from one shape differ. A vertical gradient runs from `top` to `bottom`.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace rl::ui {

class Image;

struct RidgeShape {
  int steps = 64;
  float base = 0.6f;
  float amplitude = 0.2f, frequency = 6.3f;
  float detail = 0.1f, detailFrequency = 15.7f, detailSeedScale = 1.7f;
  float low = 0, high = 1;
};

// The line's height at x (0..1) for `seed`.
float RidgeHeight(const RidgeShape& shape, float seed, float x);

// Adds the silhouette to `go` (which has its rectangle already); it takes no touches.
Image& AddRidge(GameObject& go, const RidgeShape& shape, float seed, Color top, Color bottom);

// A range across the whole bottom of `parent`, `height` reference units tall.
Image& CreateBottomRidge(GameObject& parent, const std::string& name, float height,
                         const RidgeShape& shape, float seed, Color top, Color bottom);

}  // namespace rl::ui
