/*
 * Shows one currency's balance and flashes the label when that balance changes. OnEnable
 * subscribes and writes the current number without a flash; later events for the same currency id
 * go through Refresh, which works out the difference and starts the fade.
 */
#include "game/garage/ui_currency_balance_controller.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/catalogue/currency_info.h"
#include "game/catalogue/inventory_service.h"

namespace rl {

void UICurrencyBalanceController::OnEnable() {
  *_balanceToken = InventoryService::Instance()->OnCurrencyBalanceChanged.Subscribe(
      [this](const std::string& id, int64_t) { OnCurrencyBalanceChanged(id); });
  Refresh(false);
}

void UICurrencyBalanceController::OnDisable() { _balanceToken->Unsubscribe(); }

void UICurrencyBalanceController::RemapRefs(const RefRemapper& r) { r(_label); }

void UICurrencyBalanceController::OnCurrencyBalanceChanged(const std::string& currencyId) {
  if (_currency && currencyId == _currency->Id()) Refresh(true);
}

void UICurrencyBalanceController::Refresh(bool flash) {
  if (!_currency || !_label) return;
  const int64_t balance = InventoryService::Instance()->GetCurrencyBalance(*_currency);
  if (flash) {
    // The label shows only what this display wrote, so its text is the balance shown so far.
    const std::string& shown = _label->text;
    // Must be read before the text is overwritten below. An empty label leaves this at 0.
    int64_t previous = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), previous);
    StartFlash(balance - previous);
  }
  _label->text = std::to_string(balance);
}

void UICurrencyBalanceController::StartFlash(int64_t difference) {
  // Stops a running fade first, so two routines never compete for the label's colour.
  _animationRoutine->Stop();
  *_animationRoutine = StartRoutine(Fade(difference < 0 ? kDecreaseColor : kIncreaseColor));
}

Routine UICurrencyBalanceController::Fade(Color flash) {
  if (!_label) co_return;
  _label->color = flash;
  float t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + Time::deltaTime());
    // Blends from the current colour, not from the flash colour, so it fades faster than linearly:
    // with 0.1 s frames, 0.9 of the flash is left after one step and 0.9 * 0.8 = 0.72 after two.
    // At t = 1 the colour is exactly the default.
    if (_label) _label->color = Color::Lerp(_label->color, _defaultColor, t);
    co_await NextFrame{};
  }
}

}  // namespace rl
