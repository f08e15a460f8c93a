#pragma once
// Small helpers for scene builders and tests that make UI objects in code.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

class Canvas;

// A root object with a Canvas (full screen) in `scene`, or the active scene when null.
Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0, Scene* scene = nullptr);
// A child with a RectTransform placed at `position` from `anchor` (pivot at the anchor).
GameObject& CreateUiObject(GameObject& parent, const std::string& name, Vec2 anchor = {0.5f, 0.5f},
                           Vec2 position = {0, 0}, Vec2 size = {100, 100});

}  // namespace rl::ui
