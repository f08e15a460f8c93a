// The buy flow through the popup manager and analytics outbox the game wires at start-up, in a
// garage-like scene.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "engine/core/world.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/analytics_manager.h"
#include "game/widgets/ui_confirm_car_purchase_popup_controller.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl::testing {
namespace {

class WiredFlowTest : public CatalogueTest {
 protected:
  // The base fixture is set up before the hooks go in, and TearDown runs the other way round:
  // analytics closes while the base fixture is still there.
  void SetUp() override {
    CatalogueTest::SetUp();
    InstallGameHooks();  // the real popups and analytics
  }
  void TearDown() override {
    AnalyticsManager::Close();
    CatalogueTest::TearDown();
  }
};

TEST_F(WiredFlowTest, CarIsBoughtThroughTheConfirmationPopup) {
  rt.NewScene("Garage");
  UIConfirmCarPurchasePopupController* popup = nullptr;
  {
    // Activation waits until this block ends, so the manager already holds its popup when it
    // wakes.
    auto batch = rt.world().DeferActivation();
    auto* manager = rt.world().CreateObject("Popups")->AddComponent<UIPopupManager>();
    popup =
        rt.world().CreateObject("ConfirmCar")->AddComponent<UIConfirmCarPurchasePopupController>();
    manager->_cofirmCarPurchasePopup = popup;
  }
  rt.Frames(1);
  InventoryService& s = service();
  s.GiveCurrency("Coin", 600);
  // This only brings the popup up; the purchase goes through on Confirm. The balance falls from
  // 600 to 100, so the car costs 500.
  s.BuyCar("racer");
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  rt.Seconds(1.0);  // let it settle: taps while it grows are refused
  popup->Confirm();
  EXPECT_TRUE(s.IsCarPurchased("racer"));
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 100);

  // Only the newest entry is checked, so events recorded earlier in the flow do not matter.
  const auto outbox = AnalyticsManager::Outbox();
  ASSERT_FALSE(outbox.empty());
  EXPECT_EQ(outbox.back().name, "OpenCar");
  EXPECT_EQ(outbox.back().parameters, R"({"CarName":"racer"})");
}

TEST_F(WiredFlowTest, WithoutAPopupManagerNothingIsBought) {
  rt.NewScene("Bare");
  InventoryService& s = service();
  // The same 600 coins that pay for the racer in the test above, so a lack of money cannot be why
  // that purchase fails.
  s.GiveCurrency("Coin", 600);
  s.BuyCar("racer");
  s.BuyLevel("canyon");
  EXPECT_TRUE(rt.log().Contains("No popup manager object in scene!"));
  EXPECT_FALSE(s.IsCarPurchased("racer"));
  EXPECT_FALSE(s.IsLevelPurchased("canyon"));
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 600);
}

}  // namespace
}  // namespace rl::testing
