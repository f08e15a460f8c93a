// The ads manager: one initialisation however often it is asked, the first service with an
// ad shows it, and the reward of one video is the best among the owned cars.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/ads/ads_manager.h"
#include "game/ads/video_ads_service.h"
#include "game/catalogue/car_config.h"
#include "game/catalogue/inventory_service.h"
#include "tests/ads/ads_fakes.h"

namespace rl::testing {
namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManager& Make(std::vector<AdsService*> services) {
    rt.NewScene();
    GameObject* go = rt.world().CreateObject("AdsManager");
    auto* manager = go->AddComponent<AdsManager>();
    for (AdsService* s : services) manager->_adsServices.push_back(s);
    return *manager;
  }
  CountingService* Service() {
    return rt.world().CreateObject("Service")->AddComponent<CountingService>();
  }
  TestRuntime rt;
};

TEST_F(AdsManagerTest, NoneBeforeItStartsAndInitialisesItsServicesOnce) {
  rt.NewScene();
  CountingService* a = Service();
  CountingService* b = Service();
  AdsManager& m = Make({a, b});
  EXPECT_EQ(AdsManager::Instance(), nullptr);  // never made on demand, not yet started
  m.IsPending = true;
  rt.Frames(1);
  EXPECT_EQ(AdsManager::Instance(), &m);
  EXPECT_TRUE(m.IsNetworksInitialized);
  EXPECT_FALSE(m.IsPending);
  m.IsPending = true;
  m.InitServices();  // the consent screen closing
  EXPECT_FALSE(m.IsPending);
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(b->inits, 1);
}

TEST_F(AdsManagerTest, TheFirstServiceWithAnAdShowsIt) {
  CountingService* none = Service();
  CountingService* first = Service();
  CountingService* second = Service();
  first->available = second->available = true;
  AdsManager& m = Make({none, first, second});
  rt.Frames(1);
  RecordingListener listener;
  EXPECT_TRUE(m.ShowAds(AdsType::Reward, &listener));
  EXPECT_EQ(none->shows + first->shows * 10 + second->shows * 100, 10);
  EXPECT_TRUE(rt.log().Contains("Try to show ads"));
  EXPECT_TRUE(m.IsAdsLoaded(AdsType::Reward));
  m.HideAds(AdsType::Reward);
  EXPECT_EQ(none->hides + first->hides + second->hides, 3);
}

// Before the video service has heard that its network started it offers nothing and starts
// the network again; the manager then says no and writes only its first line.
TEST_F(AdsManagerTest, ShowBeforeTheNetworkStartedShowsNothing) {
  rt.NewScene();
  RecordingNetwork network;
  auto* video = rt.world().CreateObject("Video")->AddComponent<VideoAdsService>();
  video->_network = &network;
  video->_androidRewardPlacementId = "Rewarded_Android";
  AdsManager& m = Make({video});
  rt.Frames(1);
  ASSERT_EQ(network.initializes, 1);
  rt.log().Clear();
  RecordingListener listener;
  EXPECT_FALSE(m.ShowAds(AdsType::Reward, &listener));
  EXPECT_EQ(network.initializes, 2);
  EXPECT_TRUE(network.shows.empty());
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_TRUE(rt.log().Contains("Check show ads"));
  EXPECT_FALSE(rt.log().Contains("Try to show ads"));
}

TEST_F(AdsManagerTest, RewardValueIsTheBestOwnedCars) {
  AdsManager& m = Make({});
  rt.Frames(1);
  InventoryService& inventory = *InventoryService::Instance();
  struct Case {
    std::vector<std::string> owned;
    int32_t value;
  };
  // The rover is free, so always owned here; no car at all is the button's test.
  for (const Case& c : {Case{{"rover"}, 50}, Case{{"rover", "buggy"}, 150},
                        Case{{"dirtbike"}, 100}}) {
    for (const char* id : {"rover", "dirtbike", "buggy", "hauler"})
      inventory.inventory().GetCarConfig(id)->State = CarState::Closed;
    for (const std::string& id : c.owned)
      inventory.inventory().GetCarConfig(id)->State = CarState::Opened;
    EXPECT_EQ(m.GetRewardValue(), c.value) << ::testing::PrintToString(c.owned);
  }
}

}  // namespace
}  // namespace rl::testing
