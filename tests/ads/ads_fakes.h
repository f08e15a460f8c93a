#pragma once
// Stand-ins for the ads tests: a network client that records what it is asked, a service
// that counts its calls, and a listener that records what it hears.
#include <string>
#include <vector>

#include "engine/services/video_ad_network.h"
#include "game/ads/ads_service.h"

namespace rl::testing {

struct RecordingNetwork : VideoAdNetwork {
  bool supported = true;
  int initializes = 0;
  std::vector<std::string> loads, shows;
  bool IsSupported() const override { return supported; }
  void Initialize(const std::string&, bool, IAdInitializationListener*) override { ++initializes; }
  void Load(const std::string& id, IAdLoadListener*) override { loads.push_back(id); }
  void Show(const std::string& id, IAdShowListener*) override { shows.push_back(id); }
};

struct RecordingListener : IAdsListener {
  std::vector<std::string> heard;  // "completed Reward finished", ...
  void OnAdsCompleted(AdsType t, const std::string& s) override {
    heard.push_back(std::string("completed ") + AdsTypeName(t) + " " + s);
  }
  void OnAdsFailed(AdsType t, const std::string& s) override {
    heard.push_back(std::string("failed ") + AdsTypeName(t) + " " + s);
  }
  void OnAdsStarted(AdsType t, const std::string& s) override {
    heard.push_back(std::string("started ") + AdsTypeName(t) + " " + s);
  }
};

class CountingService : public ComponentT<CountingService, AdsService> {
 public:
  int inits = 0, shows = 0, hides = 0;
  bool available = false;
  void Init() override { ++inits; }
  void ShowAds(AdsType, IAdsListener*) override { ++shows; }
  void ShowAds(const std::string&, IAdsListener*) override { ++shows; }
  void HideAds(AdsType) override { ++hides; }
  bool IsAdsAvailable(AdsType) override { return available; }
  bool IsBannerShowed() override { return false; }
};

}  // namespace rl::testing
