// The video-ad service over a recording network: how it starts, and how each answer of the
// network reaches the listener, with the reload or restart that follows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/ads/video_ads_service.h"
#include "tests/ads/ads_fakes.h"

namespace rl::testing {
namespace {

// The recording network ignores the listeners it is handed and never answers, so the tests play
// its part by calling the service's callbacks themselves.
class VideoAdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.NewScene();
    service = rt.world().CreateObject("Video")->AddComponent<VideoAdsService>();
    service->_network = &network;
    service->_androidKey = "game";
    service->_androidInterstitialPlacementId = "inter";
    service->_androidRewardPlacementId = "reward";
    service->_iOSRewardPlacementId = "ios-reward";  // never read on this platform
  }
  // Brings the service to its started state and drops the two preloads, so a test counts just the
  // loads it causes.
  void Start() {
    service->Init();
    service->OnInitializationComplete();
    network.loads.clear();
  }
  TestRuntime rt;
  RecordingNetwork network;
  VideoAdsService* service = nullptr;
};

TEST_F(VideoAdsServiceTest, StartsWithTheAndroidSetAndPreloadsBothPlacements) {
  service->Init();
  EXPECT_EQ(network.initializes, 1);
  // Asking the network to start is not enough; the service counts as started once the completion
  // callback arrives.
  EXPECT_FALSE(service->isInitialized());
  service->OnInitializationComplete();
  EXPECT_TRUE(service->isInitialized());
  EXPECT_EQ(network.loads, (std::vector<std::string>{"inter", "reward"}));
  EXPECT_TRUE(rt.log().Contains("Init Success"));
  service->OnAdLoaded("reward");
  EXPECT_TRUE(rt.log().Contains("Load Success: reward"));
  service->OnAdFailedToLoad("inter", AdLoadError::NoFill, "none");
  EXPECT_TRUE(rt.log().Contains("Load Failed: [NO_FILL:inter] none"));
  // Still the two preloads from the start, "inter" and "reward".
  EXPECT_EQ(network.loads.size(), 2u);  // a failed load is not retried
}

TEST_F(VideoAdsServiceTest, FailedOrUnsupportedStartLeavesItUnavailable) {
  service->Init();
  service->OnInitializationFailed(AdInitializationError::InternalError, "down");
  EXPECT_TRUE(rt.log().Contains("Init Failed: [INTERNAL_ERROR]: down"));
  // Asking for availability has a side effect: while the service is not started, the question
  // itself starts the network again, taking the count from 1 to 2.
  EXPECT_FALSE(service->IsAdsAvailable(AdsType::Reward));  // and starts again
  EXPECT_EQ(network.initializes, 2);
  network.supported = false;
  EXPECT_FALSE(service->IsAdsAvailable(AdsType::Reward));
  // An unsupported network is not asked again, so the count stays at 2.
  EXPECT_EQ(network.initializes, 2);
}

// One table covers what the listener hears and how the service recovers. Most failures reload the
// placement that was answered; "not initialised" restarts the network instead. An unknown ending
// counts as finished, the same as a watched video.
TEST_F(VideoAdsServiceTest, EveryAnswerReachesTheListenerOnceAndThePlacementRecovers) {
  struct Case {
    const char* what;
    std::function<void(VideoAdsService&)> answer;
    std::string heard;
    // Counted for one answer; the checks double it because each answer is given twice.
    int reloads;   // loads of the placement afterwards
    int restarts;  // initialise calls afterwards
  };
  const Case cases[] = {
      {"watched", [](VideoAdsService& s) { s.OnShowComplete("reward", AdShowCompletionState::Completed); },
       "completed Reward finished", 1, 0},
      {"skipped", [](VideoAdsService& s) { s.OnShowComplete("reward", AdShowCompletionState::Skipped); },
       "completed Reward finished_skipped", 1, 0},
      {"unknown end", [](VideoAdsService& s) { s.OnShowComplete("reward", AdShowCompletionState::Unknown); },
       "completed Reward finished", 1, 0},
      {"not loaded", [](VideoAdsService& s) { s.OnShowFailure("reward", AdShowError::NotReady, "x"); },
       "failed Reward failed", 1, 0},
      {"not initialised", [](VideoAdsService& s) { s.OnShowFailure("reward", AdShowError::NotInitialized, "x"); },
       "failed Reward failed", 0, 1},
      {"other placement", [](VideoAdsService& s) { s.OnShowComplete("promo", AdShowCompletionState::Completed); },
       "completed Custom finished", 1, 0},
      {"interstitial", [](VideoAdsService& s) { s.OnShowFailure("inter", AdShowError::Timeout, "x"); },
       "failed Intersitial failed", 1, 0},
  };
  // Started once for the whole table, so the cases share one service and its log.
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh listener for each case, so nothing heard earlier can satisfy the check.
    RecordingListener listener;
    network.loads.clear();
    network.shows.clear();
    // The start counter keeps growing over the table, so a case compares against its value here
    // instead of resetting it.
    const int initializes = network.initializes;
    // The request is for a reward each time, but the type reported comes from the placement id in
    // the answer: "promo" is heard as Custom and "inter" as Intersitial.
    service->ShowAds(AdsType::Reward, &listener);
    EXPECT_EQ(network.shows, (std::vector<std::string>{"reward"}));
    c.answer(*service);
    c.answer(*service);  // a repeat finds the listener cleared
    EXPECT_EQ(listener.heard, (std::vector<std::string>{c.heard}));
    // Recovery does not depend on a listener: the repeated answer is heard by nobody and still
    // reloads, so "watched" ends with two loads.
    EXPECT_EQ(static_cast<int>(network.loads.size()), 2 * c.reloads);
    EXPECT_EQ(network.initializes - initializes, 2 * c.restarts);
  }
  EXPECT_TRUE(rt.log().Contains("AdsComplete: Reward"));
  EXPECT_TRUE(rt.log().Contains("AdsFailed: Reward"));
}

TEST_F(VideoAdsServiceTest, OnlyTheLastListenerHearsTheOutcome) {
  Start();
  RecordingListener first, second;
  service->ShowAds(AdsType::Reward, &first);
  // The overload that takes a placement id shares the one listener slot with the overload by type,
  // so this call replaces the first listener, which is not told.
  service->ShowAds("reward", &second);
  service->OnShowComplete("reward", AdShowCompletionState::Completed);
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard.size(), 1u);
}

TEST_F(VideoAdsServiceTest, ANetworkThatThrowsIsSwallowed) {
  // Throws from both calls the service makes on its own initiative, starting and showing; the rest
  // behaves like the recording network.
  struct Throwing : RecordingNetwork {
    void Initialize(const std::string&, bool, IAdInitializationListener*) override {
      throw std::runtime_error("boom");
    }
    void Show(const std::string&, IAdShowListener*) override { throw std::runtime_error("boom"); }
  } throwing;
  service->_network = &throwing;
  EXPECT_NO_THROW(service->Init());
  // Given by hand, as the start that threw will never answer, so that the show below is tried on a
  // started service.
  service->OnInitializationComplete();
  RecordingListener listener;
  EXPECT_NO_THROW(service->ShowAds(AdsType::Reward, &listener));
  // The exception is not turned into a failure callback, so whoever asked for the ad gets no
  // answer at all.
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
}  // namespace rl::testing
