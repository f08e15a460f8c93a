/*
 * Puts the car's price on the label when the popup is shown, and answers the player by running the
 * matching callback from the record, then hiding. A record of another type or an empty callback
 * leaves only the hiding.
 */
#include "game/widgets/ui_confirm_car_purchase_popup_controller.h"

#include <string>

#include "engine/ui/label.h"

namespace rl {

void UIConfirmCarPurchasePopupController::ApplyParameters() {
  auto* p = ParametersAs<OpenCarPopupParameters>();
  if (p && _priceLabel) _priceLabel->text = std::to_string(p->CarToOpen.Price);
}

void UIConfirmCarPurchasePopupController::Confirm() {
  if (Locked) return;
  // Hold the record: the callback may show another popup or hide this one.
  auto record = std::dynamic_pointer_cast<OpenCarPopupParameters>(Parameters);
  if (record && record->OpenCarCallback) record->OpenCarCallback(record->CarToOpen);
  // Does nothing if the callback already called Hide() or Show() on this popup, as both leave it
  // locked.
  Hide();
}

void UIConfirmCarPurchasePopupController::Cancel() {
  if (Locked) return;
  auto record = std::dynamic_pointer_cast<OpenCarPopupParameters>(Parameters);
  if (record && record->CancelCallback) record->CancelCallback(record->CarToOpen);
  Hide();
}

void UIConfirmCarPurchasePopupController::RemapRefs(const RefRemapper& r) { r(_priceLabel); }

}  // namespace rl
