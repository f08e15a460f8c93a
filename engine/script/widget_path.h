#pragma once
// Widgets by the path a player's eye would give them: "Name" finds the topmost shown object
// of that name (the canvas drawn last first), "Root/Child/..." walks from a root object by
// names. Only objects active in the hierarchy count: a hidden widget is not there to tap.
#include <string>

#include "engine/core/math.h"

namespace rl {

class GameObject;

GameObject* FindWidget(const std::string& path);
// The centre on screen (pixels, y up from the bottom) of a shown UI widget; false when
// there is none at that path or it has no rectangle on screen.
bool WidgetCenter(const std::string& path, Vec2& out);

// Where a shown widget is on screen: its centre and the lengths of its sides in pixels (the
// same whatever it is turned by). A widget without a rectangle (not UI) has zero size.
struct WidgetPlace {
  Vec2 center;
  float width = 0, height = 0;
  bool operator==(const WidgetPlace&) const = default;
};
bool FindWidgetPlace(const std::string& path, WidgetPlace& out);

}  // namespace rl
