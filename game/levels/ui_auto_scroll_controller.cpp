/*
 * Lowers the view's normalised position from 1, the top, by speed times frame time, and wraps at
 * 0.
 */
#include "game/levels/ui_auto_scroll_controller.h"

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace rl {

void UIAutoScrollController::RemapRefs(const RefRemapper& r) { r(_scroll); }

void UIAutoScrollController::Start() {
  if (_scroll) _scroll->SetVerticalNormalizedPosition(1);
}

void UIAutoScrollController::Update() {
  ui::ScrollView* scroll = _scroll.get();
  if (!scroll) return;
  // Starts from the view's own position, so the roll carries on from wherever something else has
  // moved it.
  scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() -
                                        _speed * Time::deltaTime());
  if (scroll->verticalNormalizedPosition() <= 0) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace rl
