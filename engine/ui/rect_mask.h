#pragma once
// Shows the object's children only inside its rectangle, for drawing and for pointers alike:
// a card scrolled out of a scroll view's viewport can neither be seen nor tapped. A scroll view
// puts one on its viewport when clipContent is on. Rotated masks clip to their screen bounds.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rl::ui {

class RectMask : public ComponentT<RectMask> {
 public:
  // Whether every enabled mask above `go` (excluding `go`'s own) lets this screen point through.
  static bool PointVisible(const GameObject& go, Vec2 screenPoint);
};

}  // namespace rl::ui
