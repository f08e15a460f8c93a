#include "engine/ui/canvas_scaling.h"

#include <algorithm>
#include <cmath>

namespace rl::ui {

float CanvasScaling::ScaleFactor(Vec2 screen) const {
  constexpr float kMin = 1e-4f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return mode == CanvasScaleMode::ConstantPixelSize ? std::max(constantScale, kMin) : 1.0f;
  const float sx = screen.x / referenceResolution.x;
  const float sy = screen.y / referenceResolution.y;
  float s = 1;
  switch (mode) {
    case CanvasScaleMode::Expand: s = std::min(sx, sy); break;
    case CanvasScaleMode::Shrink: s = std::max(sx, sy); break;
    case CanvasScaleMode::MatchWidthOrHeight: {
      const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      s = std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
      break;
    }
    case CanvasScaleMode::ConstantPixelSize: s = constantScale; break;
  }
  return std::max(s, kMin);
}

}  // namespace rl::ui
