#pragma once
// What the look tests check on a built screen: where a widget lies on it, whether two
// widgets overlap, and the pictures kept for a person to look at.
#include <string>

namespace rl {

// A widget's box on the screen in pixels (y up), the smallest that holds its four corners.
struct ScreenBox {
  std::string name;
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

// The named widget's box (FindWidget's paths); an empty box at the origin when not found.
ScreenBox BoxOf(const std::string& name);

// Saves the current frame as `file` in `dataDir` (the answer: whether that worked) and, when
// RIDGELINE_SHOT_DIR names a folder, there too for looking at.
bool SaveLookShot(const std::string& dataDir, const std::string& file);

}  // namespace rl
