// The rewarded-ad button: "+N" for the best owned car, kept up to date by purchases, and a
// credit of N only for a rewarded video watched to the end. An answer that comes after a
// scene change has destroyed the button goes to nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_setup.h"
#include "game/ads/ui_watch_ads_button.h"
#include "game/catalogue/car_config.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/inventory_storage.h"

namespace rl::testing {
namespace {

class WatchAdsButtonTest : public ::testing::Test {
 protected:
  // A menu scene with the button in its slot; the ads started as at boot with these outcomes.
  void Open(std::vector<std::string> outcomes, std::vector<std::string> owned) {
    rt().scenes().Register("Menu", [](Scene&) {
      ui::Canvas& canvas = ui::CreateCanvas("MenuCanvas");
      GameObject& slot =
          ui::CreateUiObject(*canvas.gameObject(), "Slot", {0.5f, 0.5f}, {0, 0}, {400, 110});
      BuildWatchAdsButton(slot);
    });
    rt().NewScene("Boot");
    AdsOptions options;
    options.testOutcomes = std::move(outcomes);
    options.initLatency = options.loadLatency = 0.1f;
    BuildAdsServices(options);
    rt().Seconds(0.5);
    InventoryService& inventory = *InventoryService::Instance();
    inventory.inventory().GetCarConfig("rover")->State = CarState::Closed;
    for (const std::string& id : owned)
      inventory.inventory().GetCarConfig(id)->State = CarState::Opened;
    rt().scenes().LoadSceneNow("Menu");
    rt().Frames(2);
  }
  std::string Label() {
    auto* button = rt().world().FindObjectOfType<UIWatchAdsButton>();
    return button && button->_valueLabel ? button->_valueLabel->text : "<no button>";
  }
  int64_t Coins() { return InventoryService::Instance()->GetCurrencyBalance("Coin"); }
  std::string Saved() { return KeyValueStore::Main().GetString(InventoryStorage::kKey); }
  void Tap() {
    ASSERT_TRUE(ClickWidget(rt(), "WatchAdsButton"));
    rt().Seconds(0.5);
  }
  TestRuntime& rt() { return *rt_; }
  std::unique_ptr<TestRuntime> rt_ = std::make_unique<TestRuntime>();
};

TEST_F(WatchAdsButtonTest, OnlyAWatchedRewardedVideoCreditsTheLabelsValue) {
  struct Case {
    const char* outcome;
    int64_t credited;
  };
  for (const Case c : {Case{"completed", 150}, Case{"unknown", 150}, Case{"skipped", 0},
                       Case{"show-fails", 0}, Case{"load-fails", 0}, Case{"init-fails", 0}}) {
    SCOPED_TRACE(c.outcome);
    rt_.reset();
    rt_ = std::make_unique<TestRuntime>();
    Open({c.outcome}, {"rover", "buggy"});
    EXPECT_EQ(Label(), "+150");
    const int64_t before = Coins();
    Tap();
    EXPECT_EQ(Coins() - before, c.credited);
    EXPECT_EQ(Label(), "+150");
  }
}

TEST_F(WatchAdsButtonTest, NoCarOwnedCreditsNothingButStillWritesTheSave) {
  // A catalogue with no free car (a free one is always owned).
  for (const CarInfo& car : CarsSettings::Instance().CarsInfos)
    const_cast<CarInfo&>(car).Price = std::max(car.Price, 1);
  Open({"completed"}, {});
  EXPECT_EQ(Label(), "+0");
  KeyValueStore::Main().DeleteKey(InventoryStorage::kKey);
  Tap();
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Saved().empty());
  CarsSettings::ResetInstance();
}

TEST_F(WatchAdsButtonTest, BuyingABetterCarRaisesTheLabelAtOnce) {
  Open({}, {"rover"});
  EXPECT_EQ(Label(), "+50");
  CatalogueBridge bridge;
  bridge.ShowCarConfirmPopup = [](CatalogueBridge::CarCallback open, const CarInfo& car) {
    open(car);  // confirmed at once
  };
  CatalogueBridge::Install(bridge);
  InventoryService::Instance()->GiveCurrency("Coin", 100000);
  InventoryService::Instance()->BuyCar("hauler");
  EXPECT_EQ(Label(), "+200");
  CatalogueBridge::Install({});
}

// The answer of a show arrives after the player has left the screen: the destroyed button
// must not be called (it would credit coins through freed memory).
TEST_F(WatchAdsButtonTest, AnAnswerAfterTheButtonWasDestroyedGoesToNobody) {
  Open({"late"}, {"rover"});
  const int64_t before = Coins();
  Tap();
  rt().scenes().Register("Elsewhere", [](Scene&) {});
  rt().scenes().LoadSceneNow("Elsewhere");  // the button goes with its scene
  rt().Frames(3);
  EXPECT_TRUE(rt().log().Contains("AdsComplete: Reward"));
  EXPECT_EQ(Coins(), before);
}

TEST_F(WatchAdsButtonTest, WithoutAnAdsManagerTheButtonDoesNothing) {
  rt().NewScene();
  ui::Canvas& canvas = ui::CreateCanvas("MenuCanvas");
  GameObject& slot = ui::CreateUiObject(*canvas.gameObject(), "Slot", {0.5f, 0.5f}, {0, 0}, {400, 110});
  UIWatchAdsButton& button = BuildWatchAdsButton(slot);
  rt().Frames(2);
  ASSERT_EQ(AdsManager::Instance(), nullptr);
  ASSERT_TRUE(ClickWidget(rt(), "WatchAdsButton"));
  button.OnAdsCompleted(AdsType::Reward, "finished");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Label(), "+0");
}

}  // namespace
}  // namespace rl::testing
