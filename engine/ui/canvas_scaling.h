#pragma once
// How the 1920x1080 design maps onto a real screen.
//
// Expand (the default) picks the smaller of width/1920 and height/1080, so the whole design
// always fits and the canvas only gains room on the longer side: on 2400x1080 the scale is 1
// and the canvas is 2400 wide (corner-anchored HUD stays at full size, the middle gets
// wider); on 1280x720 it is 2/3 and the canvas is exactly 1920x1080. Matching only the width
// would shrink a 2400x1080 HUD to 80 % and push tall screens off the bottom.
// MatchWidthOrHeight blends the two in log space like the usual canvas scalers (0 = width).
#include "engine/core/math.h"

namespace rl::ui {

enum class CanvasScaleMode { Expand, Shrink, MatchWidthOrHeight, ConstantPixelSize };

struct CanvasScaling {
  Vec2 referenceResolution{1920, 1080};
  CanvasScaleMode mode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 1;  // MatchWidthOrHeight only: 0 width, 1 height
  float constantScale = 1;       // ConstantPixelSize only

  // Pixels per canvas unit for a screen of this size; at least a tiny positive value even
  // for a zero-sized screen, so nothing divides by zero.
  float ScaleFactor(Vec2 screenPixels) const;
};

}  // namespace rl::ui
