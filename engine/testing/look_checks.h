#pragma once
// What the look tests check on a built screen: where a widget lies on it, whether two
// widgets overlap, and the pictures kept for a person to look at.
#include <string>
#include <vector>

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

// What is wrong with a screen's layout of `boxes` on a `width` x `height` screen: each box
// that comes nearer than `margin` to an edge (or leaves the screen), each pair that overlaps.
// Empty when the layout is sound.
std::vector<std::string> LayoutProblems(const std::vector<ScreenBox>& boxes, float width,
                                        float height, float margin);

// Saves the current frame as `file` in `dataDir` (the answer: whether that worked) and, when
// RIDGELINE_SHOT_DIR names a folder, there too for looking at.
bool SaveLookShot(const std::string& dataDir, const std::string& file);

}  // namespace rl
