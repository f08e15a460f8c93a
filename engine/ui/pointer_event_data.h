#pragma once
// What a pointer handler is told about the finger: where it is and was, and which objects the
// event system has bound it to. Positions are screen pixels, y up (the same as touches).
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {
class GameObject;
}

namespace rl::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // now
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the finger came down
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  Ref<GameObject> pointerCurrentRaycast;  // object of the topmost graphic under the finger
  Ref<GameObject> pointerPress;           // receives up and click
  Ref<GameObject> pointerDrag;            // receives the drag events
  bool used = false;  // a handler may mark the event as consumed

  void Use() { used = true; }
};

}  // namespace rl::ui
