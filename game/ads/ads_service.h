#pragma once
// Base of every ad network service the ads manager holds.
#include <string>

#include "engine/core/component.h"
#include "game/ads/ads_type.h"

namespace rl {

class AdsService : public Component {
 public:
  virtual void Init() = 0;
  virtual void ShowAds(AdsType adsType, IAdsListener* listener) = 0;
  virtual void ShowAds(const std::string& placementId, IAdsListener* listener) = 0;
  virtual void HideAds(AdsType adsType) = 0;
  virtual bool IsAdsAvailable(AdsType adsType) = 0;
  virtual bool IsBannerShowed() = 0;
};

}  // namespace rl
