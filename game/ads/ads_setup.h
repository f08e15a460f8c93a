#pragma once
// Puts the game's advertising together: the ads manager with the video-ad service over our
// house network, the online services' start-up and the consent screen's manager, on one
// object that lives from the boot scene on; and the rewarded-ad button for a menu's slot.
#include <string>
#include <vector>

namespace rl {

class GameObject;
class UIWatchAdsButton;

struct AdsOptions {
  // Outcome words for the house network's test mode (house_ad_network.h). With any given,
  // the service starts the network in test mode; otherwise the settings asset's words are
  // used when `testMode` is set.
  std::vector<std::string> testOutcomes;
  bool testMode = false;
  float initLatency = 0.6f;
  float loadLatency = 0.4f;
};

// Options for the next BuildAdsServices (the command line sets them before the boot scene).
void SetAdsOptions(AdsOptions options);

// In the active scene, once per application run: later calls find the manager and return it.
GameObject& BuildAdsServices();
GameObject& BuildAdsServices(const AdsOptions& options);

// The game's ids at the house network.
inline constexpr const char* kAdsGameId = "ridgeline-android";
inline constexpr const char* kInterstitialPlacement = "Interstitial_Android";
inline constexpr const char* kRewardedPlacement = "Rewarded_Android";

// The "+N" button, filling `slot`.
UIWatchAdsButton& BuildWatchAdsButton(GameObject& slot);

}  // namespace rl
