/*
 * Turns named widgets into pixel boxes, tests those boxes, and stores screenshots. A test gathers
 * boxes with BoxOf and passes them to LayoutProblems, which works on plain numbers and touches no
 * widget. Each finding carries the box's name, so a failed test shows where to look.
 */
#include "engine/testing/look_checks.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/render_module.h"
#include "engine/script/widget_path.h"
#include "engine/ui/rect_transform.h"

namespace rl {

ScreenBox BoxOf(const std::string& name) {
  GameObject* go = FindWidget(name);
  // With a positive margin this box fails the left and bottom checks in LayoutProblems, so a
  // missing widget still gets reported by name.
  if (!go) return {name, 0, 0, 0, 0};
  auto c = ui::RectOf(*go).GetWorldCorners();
  ScreenBox b{name, c[0].x, c[0].y, c[0].x, c[0].y};
  for (Vec2 p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

std::vector<std::string> LayoutProblems(const std::vector<ScreenBox>& boxes, float width,
                                        float height, float margin) {
  std::vector<std::string> problems;
  for (size_t a = 0; a < boxes.size(); ++a) {
    const ScreenBox& b = boxes[a];
    // Written so that a box with a NaN corner counts as out too.
    if (!(b.x0 >= margin)) problems.push_back(b.name + " is too near the left edge");
    if (!(b.y0 >= margin)) problems.push_back(b.name + " is too near the bottom edge");
    if (!(b.x1 <= width - margin)) problems.push_back(b.name + " is too near the right edge");
    if (!(b.y1 <= height - margin)) problems.push_back(b.name + " is too near the top edge");
    // Starting at a + 1 reports a pair once. Boxes that only touch pass: 0..10 and 10..20 share an
    // edge but do not overlap.
    for (size_t c = a + 1; c < boxes.size(); ++c)
      if (b.Overlaps(boxes[c])) problems.push_back(b.name + " overlaps " + boxes[c].name);
  }
  return problems;
}

bool SaveLookShot(const std::string& dataDir, const std::string& file) {
  RenderModule* render = RenderModule::Current();
  if (!render) return false;
  const bool saved = render->SaveScreenshot(dataDir + file);
  if (const char* dir = std::getenv("RIDGELINE_SHOT_DIR"))
    render->SaveScreenshot(std::string(dir) + "/" + file);
  return saved;
}

}  // namespace rl
