#pragma once
// Routes fingers to widgets. For each screen touch (mouse included; the keyboard and
// controller pedal stand-ins are not pointers) at the start of every frame:
//   press   -> raycast the topmost raycastTarget graphic (canvas sortingOrder, then
//              hierarchy order; later is on top). The drag receiver gets
//              OnInitializePotentialDrag, the press receiver OnPointerDown.
//   move    -> once the finger has moved more than dragThreshold pixels from where it came
//              down, and something under it takes drags: OnBeginDrag, then OnDrag on every
//              move; the click is off from then on.
//   release -> OnPointerUp on the press receiver; OnPointerClick if the finger is still over
//              the same receiver and no drag began; OnEndDrag if one did.
// Nothing is delivered to an object that was destroyed or deactivated in the meantime.
#include <map>

#include "engine/input/touch.h"
#include "engine/ui/pointer_event_data.h"

namespace rl {
class GameObject;
}

namespace rl::ui {

class Graphic;

class EventSystem {
 public:
  // The event system the UI module runs; always available (there is one per process).
  static EventSystem& Current();

  // Pixels a finger must move from its press point before a drag begins.
  float dragThreshold = 10;
  // Off: no pointer events at all (a scene load in progress can switch input off).
  bool enabled = true;

  // Topmost raycast target under a screen point (pixels, y up), or null.
  Graphic* RaycastTop(Vec2 screenPoint) const;
  GameObject* ObjectUnder(Vec2 screenPoint) const;

  // Handles this frame's touches (the UI module calls it after input).
  void Process();
  // One touch (tests may feed touches directly).
  void ProcessTouch(const Touch& touch);
  // Forgets every pointer without telling anyone (scene changes, tests).
  void Reset();

  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  const PointerEventData* pointer(int pointerId) const;

 private:
  void Press(PointerEventData& p);
  void Move(PointerEventData& p);
  void Release(PointerEventData& p, bool canceled);

  std::map<int, PointerEventData> pointers_;
};

}  // namespace rl::ui
