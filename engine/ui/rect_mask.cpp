/*
 * Tests a screen point against the masks of an object's ancestors, climbing from its parent to the
 * root and stopping at the first that rejects it.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

bool RectMask::PointVisible(const GameObject& go, Vec2 screenPoint) {
  for (const GameObject* g = go.parent(); g; g = g->parent()) {
    auto* mask = g->GetComponent<RectMask>();
    if (!mask || !mask->enabled()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (rt && !rt->screenRect().Contains(screenPoint)) return false;
  }
  return true;
}

}  // namespace rl::ui
