/*
 * Fills the car panel from a stored copy of the focused car. Show stores the car, activates the
 * object and redraws; a purchase event for the same id redraws again, which hides the price and
 * the buy button. The purchase subscription follows enable and disable, while the buy click stays
 * subscribed from Start to OnDestroy.
 */
#include "game/garage/ui_car_panel_controller.h"

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/catalogue/inventory_service.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

void UICarPanelController::Show(const CarInfo& focusedCar) {
  _focusedCar = focusedCar;
  gameObject()->SetActive(true);
  UpdateView();
}

void UICarPanelController::Hide() { gameObject()->SetActive(false); }

void UICarPanelController::OnEnable() {
  *_purchaseToken = InventoryService::Instance()->OnCarPurchased.Subscribe(
      [this](const std::string& carId) { OnCarPurchased(carId); });
}

void UICarPanelController::Start() {
  if (!_unlockButton) return;
  *_unlockToken = _unlockButton->OnClickEvent.Subscribe([this](const PointerEventData&) {
    // The result is not used here: the view changes through OnCarPurchased, not from this click.
    if (_focusedCar) InventoryService::Instance()->BuyCar(_focusedCar->Id);
  });
}

void UICarPanelController::OnDisable() { _purchaseToken->Unsubscribe(); }

void UICarPanelController::OnDestroy() { _unlockToken->Unsubscribe(); }

void UICarPanelController::RemapRefs(const RefRemapper& r) {
  r(_titleLabel);
  r(_descriptionLabel);
  r(_priceLabel);
  r(_unlockButton);
}

void UICarPanelController::UpdateView() {
  if (!_focusedCar) return;
  // Ownership is read afresh on each redraw, so Show also picks up a purchase made while the panel
  // was hidden.
  const bool owned = InventoryService::Instance()->IsCarPurchased(_focusedCar->Id);
  if (_titleLabel) _titleLabel->text = _focusedCar->LocalizedName();
  if (_descriptionLabel) _descriptionLabel->text = _focusedCar->LocalizedDescription();
  if (_priceLabel) {
    _priceLabel->gameObject()->SetActive(!owned);
    if (!owned)
      _priceLabel->text =
          Localization::Get().Text("GaragePrice") + ": " + std::to_string(_focusedCar->Price);
  }
  if (_unlockButton) _unlockButton->gameObject()->SetActive(!owned);
}

void UICarPanelController::OnCarPurchased(const std::string& carId) {
  if (_focusedCar && carId == _focusedCar->Id) UpdateView();
}

}  // namespace rl
