#pragma once
// Keyboard focus for menus and modal windows.
//
// A `FocusScope` marks a layer that the keyboard can work: a screen, a window, a popup. Of
// the active scopes, the one drawn on top (canvas order, then hierarchy order, as taps see
// it) takes the keys. Its focusable widgets are the ones a tap at their centre would reach:
// an object with an enabled pointer-click handler or a slider, interactable, shown, and not
// covered by anything else that takes touches. So the keyboard reaches exactly what a finger reaches, and
// a dimming backdrop that blocks taps to the screen blocks its focus too.
//
// Keys, handled once a frame right after the touches (before any component's Update):
//   Tab / Shift+Tab   next / previous widget in reading order (rows top to bottom, each left to
//                     right), wrapping round
//   arrows            the nearest widget that way; an axis the scope claims for itself
//                     (a carousel's Left/Right) is left alone; Left/Right on a focused
//                     slider move its value by a tenth of its range
//   Enter, Space      click the focused widget, as a tap would (the same handlers, the same
//                     gates); Enter with no focus shown clicks the scope's `submit`
//   Escape, Back      click the scope's `cancel`
// A key the focus acts on is used up for the frame (Input::UseKey), so the screen's own key
// handling never acts on it twice. A modal scope uses up every one of these keys while it is
// on top, whether it acts or not: nothing beneath it hears them.
//
// The focus is drawn as a ring around the widget once the keyboard has moved it; a touch or
// a click anywhere hides the ring again (until the next Tab or arrow). While the top scope
// refuses keys (its `refusesKeys` says so: it animates, a load runs) nothing moves and the
// ring is hidden.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {
class GameObject;
}

namespace rl::ui {

class FocusScope : public ComponentT<FocusScope> {
 public:
  // Clicked by Enter while no focus is shown (the window's primary control); may be empty.
  Ref<GameObject> submit;
  // Clicked by Escape and Back (Cancel, Close); may be empty.
  Ref<GameObject> cancel;
  // Focus starts here when the keyboard first moves it in this scope (submit when unset).
  Ref<GameObject> first;
  // Uses up every focus key while on top, so the layers beneath never see one.
  bool modal = false;
  // Arrow axes the scope keeps for its own handling.
  bool claimsLeftRight = false;
  bool claimsUpDown = false;
  // True while the scope takes no keys at all (it is opening or closing).
  std::function<bool()> refusesKeys;
  // Where the focus was when another layer took the keys: it comes back there.
  Ref<GameObject> lastFocused;

  void RemapRefs(const RefRemapper& r) override;
};

// How the ring looks; the game sets its own.
struct FocusRingStyle {
  Color color{1, 0.8f, 0.25f, 1};
  float width = 6;    // canvas units
  float padding = 10;  // canvas units between the widget's edge and the ring
  Color glow{1, 0.8f, 0.25f, 0.35f};  // a soft halo drawn outside the ring; alpha 0 for none
};

class KeyboardFocus {
 public:
  static KeyboardFocus& Current();

  // The UI module calls it every frame, after the touches.
  void Process();
  // Places the ring on the focused widget (after layout).
  void UpdateRing();

  // The focused widget, or null. Shown: the ring is up and Enter/Space act on it.
  GameObject* focused() const { return focused_.get(); }
  bool shown() const { return shown_ && focused_; }
  // The scope that takes the keys now, or null.
  FocusScope* TopScope() const;
  // The focusable widgets of a scope, in reading order.
  std::vector<GameObject*> Widgets(const FocusScope& scope) const;

  // Moves the focus (shown) to a widget of the top scope; false if it is not one.
  bool Focus(GameObject* widget);
  void SetRingStyle(const FocusRingStyle& style) { style_ = style; }
  const FocusRingStyle& ringStyle() const { return style_; }
  // Whether something outside the UI is busy (a scene change): while it answers true no scope
  // takes keys. The game installs it.
  void SetBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
  GameObject* ring() const { return ring_.get(); }

  // Forgets the focus (tests, scene changes).
  void Reset();

 private:
  bool Refuses(const FocusScope& scope) const;
  void Move(const std::vector<GameObject*>& widgets, int step);
  void MoveToward(const std::vector<GameObject*>& widgets, Vec2 direction);
  GameObject* Start(const FocusScope& scope, const std::vector<GameObject*>& widgets) const;
  void Click(GameObject* widget);
  void HideRing();

  Ref<GameObject> focused_;
  Ref<FocusScope> scope_;  // the scope the focus belongs to
  bool shown_ = false;
  bool ringAllowed_ = false;  // this frame's top scope takes keys and the focus is shown
  FocusRingStyle style_;
  std::function<bool()> busy_;
  Ref<GameObject> ring_;
};

}  // namespace rl::ui
