#pragma once
// The game's one way into advertising: an ordered list of network services, initialised
// once, and the first of them with an ad ready shows it. It lives from the boot scene to the
// end of the application. Instance() is none until the manager has started; it is never
// created on demand, so every reader checks.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/ads_service.h"

namespace rl {

class AdsManager : public ComponentT<AdsManager> {
 public:
  static AdsManager* Instance() { return _instance; }

  void Start() override;
  void RemapRefs(const RefRemapper& r) override { r(_adsServices); }

  void InitServices();
  bool ShowAds(AdsType adsType, IAdsListener* listener);
  void HideAds(AdsType adsType);
  bool IsAdsLoaded(AdsType adsType);
  // Coins one rewarded video gives: the best reward among the owned cars.
  int32_t GetRewardValue();

  std::vector<Ref<AdsService>> _adsServices;
  bool IsNetworksInitialized = false;
  bool IsPending = false;

 private:
  static inline Ref<AdsManager> _instance;
};

}  // namespace rl
