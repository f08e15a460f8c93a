/*
 * Offers the next upgrade of one kind for one car. Show stores the car and kind, then UpdateView
 * picks the upgrade to sell and fills the labels, and Buy purchases that pick and redraws to move
 * on to the next. Buy relies on the choice left by the last UpdateView.
 */
#include "game/garage/ui_upgrade_panel_controller.h"

#include <string>

#include "engine/assets/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/upgrade_settings.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

void UIUpgradePanelController::Show(const CarInfo& focusedCar, UpgradeType upgradeType) {
  _focusedCar = focusedCar;
  _upgradeType = upgradeType;
  gameObject()->SetActive(true);
  UpdateView();
}

void UIUpgradePanelController::Hide() { gameObject()->SetActive(false); }

void UIUpgradePanelController::Start() {
  if (_upgradeButton)
    *_buyToken = _upgradeButton->OnClickEvent.Subscribe([this](const PointerEventData&) { Buy(); });
}

void UIUpgradePanelController::OnDestroy() { _buyToken->Unsubscribe(); }

void UIUpgradePanelController::RemapRefs(const RefRemapper& r) {
  r(_titleLabel);
  r(_descriptionLabel);
  r(_counterLabel);
  r(_priceLabel);
  r(_upgradeButton);
}

const std::vector<UpgradeInfo>* UIUpgradePanelController::GetCurrentUpgradeList() const {
  return _focusedCar ? _focusedCar->GetUpgradeForType(_upgradeType) : nullptr;
}

void UIUpgradePanelController::UpdateView() {
  if (!_focusedCar) return;
  InventoryService& inventory = *InventoryService::Instance();
  const std::vector<UpgradeInfo>* list = GetCurrentUpgradeList();
  // Cleared first, so a finished or missing list leaves nothing to buy. The first entry not yet
  // purchased, in list order, becomes the offer.
  _focusedUpgrade.reset();
  int position = -1;
  if (list)
    for (size_t i = 0; i < list->size(); ++i)
      if (!inventory.IsUpgradePurchased(_focusedCar->Id, (*list)[i].Id)) {
        _focusedUpgrade = (*list)[i];
        position = static_cast<int>(i);
        break;
      }

  const UpgradeSettings& settings = UpgradeSettings::Instance();
  if (_titleLabel) _titleLabel->text = settings.GetUpgradeTitle(_upgradeType);
  if (_descriptionLabel) _descriptionLabel->text = settings.GetUpgradeDescription(_upgradeType);

  Localization& texts = Localization::Get();
  const bool offer = _focusedUpgrade.has_value();
  if (offer) {
    // The list is not null here, since an offer can only come from it. The first entry is level 0
    // and is not counted: with five entries and the first three owned, position is 3 and the
    // counter reads "2/4".
    const int levels = static_cast<int>(list->size()) - 1;
    if (_counterLabel)
      _counterLabel->text = std::to_string(position - 1) + "/" + std::to_string(levels);
    if (_priceLabel)
      _priceLabel->text = texts.Text("GaragePrice") + ": " + std::to_string(_focusedUpgrade->Price);
  } else if (_counterLabel) {
    // Also reached when the car has no list for this kind.
    _counterLabel->text = texts.Text("GarageMaxLevel");
  }
  if (_priceLabel) _priceLabel->gameObject()->SetActive(offer);
  if (_upgradeButton) _upgradeButton->gameObject()->SetActive(offer);
}

void UIUpgradePanelController::Buy() {
  if (!_focusedCar || !_focusedUpgrade) return;
  // Redraws only after a successful purchase; otherwise the same offer stays. The button row and
  // the showcase car listen to the inventory's own upgrade event instead.
  if (InventoryService::Instance()->BuyUpgrade(_focusedCar->Id, _focusedUpgrade->Id)) UpdateView();
}

}  // namespace rl
