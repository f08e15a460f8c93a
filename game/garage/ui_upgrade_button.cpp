/*
 * Draws one upgrade kind's button from the numbers the garage panel passes in, and reports clicks
 * by kind. It looks up no ownership or prices itself.
 */
#include "game/garage/ui_upgrade_button.h"

#include <string>

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/garage/vector_icon.h"

namespace rl {

void UIUpgradeButton::Awake() {
  _background = GetComponent<ui::Image>();
  // Remembers the scene's colour so that SetSelected(false) can restore it.
  if (_background) _normalColor = _background->color;
}

void UIUpgradeButton::RemapRefs(const RefRemapper& r) {
  r(_toggles);
  r(_icon);
  r(_priceLabel);
  r(_background);
}

void UIUpgradeButton::UpdateView(int32_t togglesCount, int32_t togglesMax, int32_t price) {
  // Starts from all marks hidden and unlit, so nothing remains from an earlier car. UpdateView(1,
  // 3, 500) then shows three marks, the first lit, and "$500"; a togglesMax of -1 shows none.
  for (auto& toggle : _toggles) {
    if (!toggle) continue;
    toggle->gameObject()->SetActive(false);
    toggle->texture = _toggleInactive;
  }
  // Marks beyond those the scene gave the button cannot be shown; the rest stay hidden.
  for (int32_t k = 0; k < togglesMax && k < static_cast<int32_t>(_toggles.size()); ++k) {
    ui::RawImage* toggle = _toggles[static_cast<size_t>(k)];
    if (!toggle) continue;
    toggle->gameObject()->SetActive(true);
    if (k < togglesCount) toggle->texture = _toggleActive;
  }
  if (_priceLabel)
    _priceLabel->text =
        price >= 1 ? "$" + std::to_string(price) : Localization::Get().Text("GarageMaxLevel");
}

void UIUpgradeButton::SetSelected(bool selected) {
  if (_background) _background->color = selected ? _selectedColor : _normalColor;
}

void UIUpgradeButton::OnClick(const PointerEventData&) {
  OnClickEvent.Invoke(_upgradeType);
}

}  // namespace rl
