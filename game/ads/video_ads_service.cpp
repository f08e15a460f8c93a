/*
 * Passes requests to the network client and turns its callbacks into calls on one remembered
 * listener. Init picks the placement ids and starts the client; a successful start loads the
 * placements, and ShowAds stores the listener before asking for the show. The end or failure of a
 * show clears that listener, informs it, and then prepares the next ad. Exceptions from the
 * client's calls stop here, so callers learn of trouble only through the log or a later callback.
 */
#include "game/ads/video_ads_service.h"

#include <exception>

#include "engine/core/log.h"

namespace rl {

VideoAdNetwork* VideoAdsService::Network() const {
  return _network ? _network : VideoAdNetwork::Current();
}

void VideoAdsService::Init() {
  // The shipped builds are the Android set; the iOS ids are kept for a build that has them.
  _interstitialPlacementId = _androidInterstitialPlacementId;
  // The ids are set before the network is looked up, so TypeOf can tell the placements apart even
  // when no client is installed.
  _rewardPlacementId = _androidRewardPlacementId;
  try {
    VideoAdNetwork* network = Network();
    if (!network) {
      Log::Warn("VideoAds: no video-ad network client is installed");
      return;
    }
    if (!network->IsSupported()) return;
    Log::Info("VideoAds: initialising the network (test mode {})", _testMode);
    network->Initialize(_androidKey, _testMode, this);
  } catch (const std::exception& e) {
    Log::Debug("VideoAds: initialise threw: {}", e.what());
  } catch (...) {
  }
}

void VideoAdsService::SetListener(IAdsListener* listener) {
  _listener = listener;
  // Looks for an engine object behind the interface. If there is one, _listenerLife tracks its
  // lifetime; any other listener is kept as a plain pointer and must outlive the show.
  auto* object = dynamic_cast<Object*>(listener);
  _listenerIsObject = object != nullptr;
  _listenerLife = object;
}

IAdsListener* VideoAdsService::listener() const {
  // An empty _listenerLife alone is ambiguous: the listener may be gone, or may never have been an
  // engine object. The flag tells the two apart.
  if (_listenerIsObject && !_listenerLife) return nullptr;
  return _listener;
}

void VideoAdsService::ShowAds(AdsType adsType, IAdsListener* listener) {
  SetListener(listener);
  if (adsType == AdsType::Reward) Show(_rewardPlacementId);
}

void VideoAdsService::ShowAds(const std::string& placementId, IAdsListener* listener) {
  SetListener(listener);
  Log::Info("VideoAds: showing an ad of the network: {}", placementId);
  Show(placementId);
}

bool VideoAdsService::IsAdsAvailable(AdsType) {
  // True means that the network has started, not that an ad is loaded. A false answer also
  // requests a start, so asking again later can succeed.
  if (_isInitialized) return true;
  Init();
  return false;
}

void VideoAdsService::Load(const std::string& placementId) {
  try {
    if (VideoAdNetwork* network = Network()) network->Load(placementId, this);
  } catch (const std::exception& e) {
    Log::Debug("VideoAds: load threw: {}", e.what());
  } catch (...) {
  }
}

void VideoAdsService::Show(const std::string& placementId) {
  try {
    if (VideoAdNetwork* network = Network()) network->Show(placementId, this);
  } catch (const std::exception& e) {
    Log::Debug("VideoAds: show threw: {}", e.what());
  } catch (...) {
  }
}

AdsType VideoAdsService::TypeOf(const std::string& placementId) const {
  // The interstitial id is compared first and wins if both ids are equal. An id that matches
  // neither, as the overload taking a placement id allows, is Custom.
  if (placementId == _interstitialPlacementId) return AdsType::Intersitial;
  if (placementId == _rewardPlacementId) return AdsType::Reward;
  return AdsType::Custom;
}

void VideoAdsService::OnInitializationComplete() {
  // Can run more than once, since each Init may bring its own answer; the placements are then
  // loaded again.
  _isInitialized = true;
  if (_loadInterstitialOnLaunch) Load(_interstitialPlacementId);
  if (_loadRewardOnLaunch) Load(_rewardPlacementId);
  Log::Info("Init Success");
}

void VideoAdsService::OnInitializationFailed(AdInitializationError error,
                                             const std::string& message) {
  // Nothing is retried here; the next IsAdsAvailable call sees the flag and starts the network
  // again.
  _isInitialized = false;
  Log::Info("Init Failed: [{0}]: {1}", AdInitializationErrorName(error), message);
}

void VideoAdsService::OnAdLoaded(const std::string& placementId) {
  Log::Info("Load Success: {}", placementId);
}

void VideoAdsService::OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                       const std::string& message) {
  Log::Info("Load Failed: [{0}:{1}] {2}", AdLoadErrorName(error), placementId, message);
}

void VideoAdsService::OnShowFailure(const std::string& placementId, AdShowError error,
                                    const std::string& message) {
  Log::Info("VideoAds: show failed: [{}] {}", AdShowErrorName(error), message);
  const AdsType type = TypeOf(placementId);
  Log::Info("AdsFailed: {}", AdsTypeName(type));
  // The listener is copied and cleared before it is called. If it asks for another ad from inside
  // the callback, the listener stored by that request is then not wiped out here.
  IAdsListener* target = listener();
  _listener = nullptr;
  _listenerLife.reset();
  _listenerIsObject = false;
  if (target) target->OnAdsFailed(type, kAdsStateFailed);
  // A network that has not started would refuse a load, so it is started instead, and its success
  // loads the placements set to load on launch. After other errors the same placement is loaded
  // again.
  if (error == AdShowError::NotInitialized)
    Init();
  else
    Load(placementId);
}

void VideoAdsService::OnShowStart(const std::string& placementId) {
  Log::Info("VideoAds: show started: {}", placementId);
}

void VideoAdsService::OnShowClick(const std::string& placementId) {
  Log::Info("VideoAds: ad clicked: {}", placementId);
}

void VideoAdsService::OnShowComplete(const std::string& placementId, AdShowCompletionState state) {
  Log::Info("VideoAds: show completed: {} {}", AdShowCompletionStateName(state), placementId);
  const AdsType type = TypeOf(placementId);
  Log::Info("AdsComplete: {}", AdsTypeName(type));
  // Cleared before the call for the same reason as in OnShowFailure. Only Skipped is reported as
  // skipped; Completed and Unknown both reach the listener as finished.
  IAdsListener* target = listener();
  _listener = nullptr;
  _listenerLife.reset();
  _listenerIsObject = false;
  if (target)
    target->OnAdsCompleted(type, state == AdShowCompletionState::Skipped ? kAdsStateSkipped
                                                                         : kAdsStateFinished);
  // A show can use up its load, as in HouseAdNetwork, so the placement is requested again for the
  // next one.
  Load(placementId);
}

}  // namespace rl
