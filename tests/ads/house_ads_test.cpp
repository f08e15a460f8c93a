// Our house network as the game wires it: the scripted outcomes of its test mode reach the
// listener as a real network's would, and a shown ad plays the film with game time stopped
// and the sound ducked, both given back as they were found.
#include <gtest/gtest.h>

#include "engine/audio/audio_module.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_setup.h"
#include "game/ads/house_ad_network.h"
#include "game/ads/house_ad_overlay.h"
#include "tests/ads/ads_fakes.h"

namespace rl::testing {
namespace {

// Runs the house network behind the real ads manager and video service. Each test calls Boot
// first, since the scene and the services do not exist before it.
class HouseAdsTest : public ::testing::Test {
 protected:
  // The time scale is global. A test changes it and the film stops it, so it is put back even when
  // a test ends early.
  void TearDown() override { Time::SetTimeScale(1); }
  // Start-up takes 0.5 s and loading 0.25 s, so the one second run here covers both. Without
  // outcome words the network plays its real film instead of a script.
  AdsManager& Boot(std::vector<std::string> outcomes = {}) {
    rt.NewScene("Boot");
    AdsOptions options;
    options.testOutcomes = std::move(outcomes);
    options.initLatency = 0.5f;
    options.loadLatency = 0.25f;
    BuildAdsServices(options);
    rt.Seconds(1.0);  // started and both placements loaded
    AdsManager* manager = AdsManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  HouseAdNetwork& network() { return *rt.world().FindObjectOfType<HouseAdNetwork>(); }
  TestRuntime rt;
};

// Each word gets its own runtime, so no state carries over. Start and load need 0.3 s together,
// inside the 0.5 s run before the show.
TEST(HouseAdsScriptTest, ScriptedOutcomesReachTheListener) {
  struct Case {
    std::vector<std::string> words;
    // True means that a service took the request, not that an ad played: "load-fails" answers true
    // and the failure reaches the listener later. The answer is false when the network never
    // started.
    bool shown;         // what ShowAds answers
    std::string heard;  // what the listener hears ("" nothing)
  };
  const Case cases[] = {
      {{"completed"}, true, "completed Reward finished"},
      {{"skipped"}, true, "completed Reward finished_skipped"},
      {{"unknown"}, true, "completed Reward finished"},
      {{"show-fails"}, true, "failed Reward failed"},
      {{"not-initialised"}, true, "failed Reward failed"},
      {{"load-fails"}, true, "failed Reward failed"},
      {{"init-fails"}, false, ""},
      {{"unsupported"}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    TestRuntime local;
    local.NewScene("Boot");
    AdsOptions options;
    options.testOutcomes = c.words;
    options.initLatency = 0.2f;
    options.loadLatency = 0.1f;
    BuildAdsServices(options);
    local.Seconds(0.5);
    RecordingListener listener;
    EXPECT_EQ(AdsManager::Instance()->ShowAds(AdsType::Reward, &listener), c.shown);
    EXPECT_TRUE(listener.heard.empty());  // never inside the call
    local.Seconds(0.5);
    EXPECT_EQ(listener.heard, c.heard.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.heard});
    EXPECT_EQ(World::Get().FindObjectOfType<HouseAdOverlay>(), nullptr);  // no film in test mode
    // A show refused as not initialised makes the service start the network again, hence one
    // success line from boot and one from the restart.
    if (c.words[0] == "not-initialised") EXPECT_EQ(local.log().Count("Init Success"), 2u);
  }
}

TEST(HouseAdsScriptTest, UnknownOutcomeWordsAreRefusedByName) {
  EXPECT_THROW(
      {
        try {
          // The second word is misspelt on purpose; the message has to quote it so that a typing
          // error can be found.
          ParseHouseAdScript({"completed", "finsihed"});
        } catch (const std::invalid_argument& e) {
          EXPECT_NE(std::string(e.what()).find("\"finsihed\""), std::string::npos);
          // Rethrown because the outer EXPECT_THROW has to see the exception too.
          throw;
        }
      },
      std::invalid_argument);
}

TEST_F(HouseAdsTest, EachShowHasOneOutcomeAndInitialiseIsAnsweredEveryTime) {
  Boot();
  // One object listens for both starts and shows, so a single list holds the answers in the order
  // they came.
  struct Recorder : IAdInitializationListener, IAdShowListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(AdInitializationError, const std::string&) override {
      heard.push_back("init failed");
    }
    void OnShowFailure(const std::string&, AdShowError e, const std::string&) override {
      heard.push_back(std::string("failure ") + AdShowErrorName(e));
    }
    void OnShowStart(const std::string&) override { heard.push_back("start"); }
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, AdShowCompletionState s) override {
      heard.push_back(std::string("complete ") + AdShowCompletionStateName(s));
    }
  } r;
  network().Initialize(kAdsGameId, false, &r);
  // The network already started at boot, yet both calls are answered: the game's own id succeeds
  // and a foreign one fails.
  network().Initialize("someone-else", false, &r);
  rt.Seconds(1.0);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"init", "init failed"}));
  r.heard.clear();
  network().Show(kRewardedPlacement, &r);  // loaded at start: plays
  network().Show(kRewardedPlacement, &r);  // one at a time
  // While a film runs, an unknown placement is also refused as ALREADY_SHOWING: being busy is
  // checked before the placement.
  network().Show("nobody's placement", &r);
  // Long enough for the film to end by itself, which takes about 15 seconds.
  rt.Seconds(16);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"start", "failure ALREADY_SHOWING",
                                               "failure ALREADY_SHOWING", "complete COMPLETED"}));
  r.heard.clear();
  // The recorder was handed straight to the network, so the video service, which reloads after a
  // show, never heard that this one ended.
  network().Show(kRewardedPlacement, &r);  // used up and not loaded again by anyone
  rt.Frames(2);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"failure NOT_READY"}));
}

TEST_F(HouseAdsTest, TheFilmStopsGameTimeDucksSoundAndGivesBothBack) {
  AdsManager& ads = Boot();
  AudioModule* audio = AudioModule::Current();
  ASSERT_NE(audio, nullptr);
  // Gain and time scale start away from 1, so code that restored fixed defaults instead of the
  // values it found would fail below.
  audio->SetListenerGain(0.8f);
  Time::SetTimeScale(0.5f);
  RecordingListener listener;
  ASSERT_TRUE(ads.ShowAds(AdsType::Reward, &listener));
  rt.Frames(2);
  HouseAdOverlay* film = rt.world().FindObjectOfType<HouseAdOverlay>();
  ASSERT_NE(film, nullptr);
  EXPECT_EQ(Time::timeScale(), 0);
  // The film has to bring the gain under half of what it found, here below 0.4.
  EXPECT_LT(audio->listenerGain(), 0.8f * 0.5f);
  // Game time stands still, yet the film goes on counting: the skip button is absent after about
  // 4.5 s and present after about 5.5 s.
  rt.Seconds(4.5);
  EXPECT_EQ(FindWidget("AdSkipButton"), nullptr);  // not in the first five seconds
  rt.Seconds(1.0);
  ASSERT_TRUE(ClickWidget(rt, "AdSkipButton"));
  rt.Frames(3);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"completed Reward finished_skipped"}));
  EXPECT_EQ(rt.world().FindObjectOfType<HouseAdOverlay>(), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(audio->listenerGain(), 0.8f);

  // The next one, watched to its end (the placement was loaded again meanwhile).
  rt.Seconds(1.0);
  listener.heard.clear();
  ASSERT_TRUE(ads.ShowAds(AdsType::Reward, &listener));
  // Together with the next second this brackets the film's length: no answer by 14.5 s, one by
  // 15.5 s.
  rt.Seconds(14.5);
  EXPECT_TRUE(listener.heard.empty());
  rt.Seconds(1.0);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"completed Reward finished"}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace rl::testing
