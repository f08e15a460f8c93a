/*
 * Each frame the caption follows the closest card, which exists even while the row moves. A click
 * uses the focused card instead, which is null until the row rests.
 */
#include "game/levels/ui_goto_garage_button.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/levels/ui_level_view.h"

namespace rl {

void UIGotoGarageButton::Start() {
  _lockedText = Localization::Get().Text("MenuUnlock");
  _startText = Localization::Get().Text("MenuPlayButton");
}

void UIGotoGarageButton::Update() {
  // Until the carousel has made its cards there is no card to follow.
  if (!_scrollController) return;
  if (UILevelView* closest = _scrollController->ClosestItem()) SetLockState(closest->IsLocked);
}

void UIGotoGarageButton::SetLockState(bool value) {
  // Writes the caption only on a change. _locked starts as false, so the caption has to start as
  // the play text, which is what the scene gives it.
  if (value == _locked) return;
  _locked = value;
  if (_labelText) _labelText->text = value ? _lockedText : _startText;
}

void UIGotoGarageButton::OnClick(const PointerEventData&) {
  Lock();
  if (_scrollController)
    if (UILevelView* focused = _scrollController->FocusedItem()) focused->SelectOrBuy();
  Unlock();
}

void UIGotoGarageButton::RemapRefs(const RefRemapper& r) {
  r(_labelText);
  r(_scrollController);
}

}  // namespace rl
