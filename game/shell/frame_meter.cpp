/*
 * Number formatting and text drawing for the meters, with the font sized from the current screen
 * height at each draw.
 */
#include "game/shell/frame_meter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/app/platform.h"
#include "engine/render/draw_list.h"

namespace rl::frame_meter {

std::string OneDecimal(double v) {
  if (!std::isfinite(v)) return v < 0 ? "-\u221E" : "\u221E";
  // Rounding before formatting sends halves away from zero: 0.25 becomes 0.3.
  return fmt::format("{:.1f}", std::round(v * 10) / 10);
}

std::string Whole(double v) {
  if (!std::isfinite(v)) return v < 0 ? "-\u221E" : "\u221E";
  return fmt::format("{:.0f}", std::round(v));
}

int LineHeight(int screenHeight) { return screenHeight * 2 / 100; }

void DrawLine(DrawList& list, TextTexture& texture, const std::string& text, Color color) {
  const int height = LineHeight(Platform::ScreenHeight());
  // Screens under 50 pixels high give 0 here and draw nothing.
  if (height <= 0) return;
  TextStyle style;
  style.size = height;
  style.color = Color::White();
  texture.SetStyle(style);
  texture.SetText(text);
  texture.Draw(list, {0, 0}, color);
}

}  // namespace rl::frame_meter
