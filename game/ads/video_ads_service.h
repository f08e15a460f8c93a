#pragma once
// The ad service over a video-ad network client: starts the network with the game's id,
// preloads the placements, shows the rewarded one on request, and turns the network's answers
// into the listener's calls. After every shown ad it loads that placement again.
//
// The listener is held weakly when it is a component: a scene change can destroy the button
// that asked before the answer comes, and the answer then goes to nobody.
#include <string>

#include "engine/core/ref.h"
#include "engine/services/video_ad_network.h"
#include "game/ads/ads_service.h"

namespace rl {

class VideoAdsService : public ComponentT<VideoAdsService, AdsService>,
                        public IAdInitializationListener,
                        public IAdLoadListener,
                        public IAdShowListener {
 public:
  void Init() override;
  void ShowAds(AdsType adsType, IAdsListener* listener) override;
  void ShowAds(const std::string& placementId, IAdsListener* listener) override;
  void HideAds(AdsType) override {}
  bool IsAdsAvailable(AdsType adsType) override;
  bool IsBannerShowed() override { return _isBannerShowed; }

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, AdShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override;

  bool isInitialized() const { return _isInitialized; }
  // The listener that will hear the outcome; none when it has gone away.
  IAdsListener* listener() const;

  // Set in the scene.
  std::string _iosKey, _iOSInterstitialPlacementId, _iOSRewardPlacementId;
  std::string _androidKey, _androidInterstitialPlacementId, _androidRewardPlacementId;
  bool _testMode = false;
  bool _loadInterstitialOnLaunch = true;
  bool _loadRewardOnLaunch = true;
  // The client; the installed one when none is set.
  VideoAdNetwork* _network = nullptr;

 private:
  VideoAdNetwork* Network() const;
  void SetListener(IAdsListener* listener);
  AdsType TypeOf(const std::string& placementId) const;
  void Load(const std::string& placementId);
  void Show(const std::string& placementId);

  IAdsListener* _listener = nullptr;
  Ref<Object> _listenerLife;  // set when the listener is an engine object
  bool _listenerIsObject = false;
  bool _isBannerShowed = false;
  bool _isInitialized = false;
  std::string _interstitialPlacementId, _rewardPlacementId;
};

}  // namespace rl
