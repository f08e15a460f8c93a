/*
 * Links the button to the ads manager and the inventory. The label is refreshed on enabling, which
 * catches cars bought while the button was disabled, and on each purchase until it is disabled. A
 * tap passes the button itself as listener, and the credit is given in OnAdsCompleted. Without an
 * ads manager the label stays as it is and taps do nothing.
 */
#include "game/ads/ui_watch_ads_button.h"

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/currency_info.h"
#include "game/catalogue/inventory_service.h"

namespace rl {

void UIWatchAdsButton::RemapRefs(const RefRemapper& r) { r(_valueLabel); }

void UIWatchAdsButton::OnEnable() {
  UpdateLabel();
  *_purchaseToken = InventoryService::Instance()->OnCarPurchased.Subscribe(
      [this](const std::string& carId) { OnCarPurchased(carId); });
}

void UIWatchAdsButton::OnDisable() { _purchaseToken->Unsubscribe(); }

void UIWatchAdsButton::UpdateLabel() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !_valueLabel) return;
  _valueLabel->text = "+" + std::to_string(ads->GetRewardValue());
}

void UIWatchAdsButton::OnCarPurchased(const std::string&) { UpdateLabel(); }

void UIWatchAdsButton::OnClick(const PointerEventData&) {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds(AdsType::Reward, this);
}

void UIWatchAdsButton::OnAdsCompleted(AdsType adsType, const std::string& adsState) {
  if (adsType != AdsType::Reward || adsState != kAdsStateFinished) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // Checked only when a reward is due, so a button without a currency still shows its value and
  // plays ads.
  if (!_currency) {
    Log::Error("UIWatchAdsButton: no currency set; the reward is not credited");
    return;
  }
  InventoryService::Instance()->GiveCurrency(*_currency, ads->GetRewardValue());
}

}  // namespace rl
