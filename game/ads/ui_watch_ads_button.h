#pragma once
// The menu button that offers coins for a rewarded video: "+N", N the coins one video gives
// (the best reward among the owned cars, so it follows every car bought). A tap asks the ads
// manager for a rewarded video; one watched to the end credits N coins, worked out again at
// that moment. Skipped, failed or other kinds of ad credit nothing.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ads/ads_type.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

class CurrencyInfo;
namespace ui {
class Label;
}

class UIWatchAdsButton : public ComponentT<UIWatchAdsButton, UIBaseButton>, public IAdsListener {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const RefRemapper& r) override;

  void UpdateLabel();
  void OnCarPurchased(const std::string& carId);

  void OnAdsCompleted(AdsType adsType, const std::string& adsState) override;
  void OnAdsFailed(AdsType, const std::string&) override {}
  void OnAdsStarted(AdsType, const std::string&) override {}

  std::shared_ptr<const CurrencyInfo> _currency;
  Ref<ui::Label> _valueLabel;

 protected:
  void OnClick(const PointerEventData& eventData) override;

 private:
  Transient<EventToken> _purchaseToken;
};

}  // namespace rl
