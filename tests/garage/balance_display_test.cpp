// The coin balance display: the number jumps at once, the label flashes red for a decrease
// and green otherwise and fades back to its normal colour, a second change restarts the
// fade, other currencies are ignored, and 64-bit balances are shown in full.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "game/catalogue/currency_info.h"
#include "game/catalogue/inventory_service.h"
#include "game/garage/ui_currency_balance_controller.h"

namespace rl {
namespace {

constexpr Color kGold{1.0f, 0.79f, 0.24f, 1};

class BalanceDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.NewScene();
    ui::Canvas& canvas = ui::CreateCanvas("Canvas");
    GameObject& go = ui::CreateUiObject(*canvas.gameObject(), "Balance");
    label = go.AddComponent<ui::Label>();
    label->color = kGold;
    go.SetActive(false);
    display = go.AddComponent<UICurrencyBalanceController>();
    display->_label = label;
    display->_currency = CurrencyInfo::Find("Coin");
    display->_defaultColor = kGold;
  }
  InventoryService& inventory() { return *InventoryService::Instance(); }
  void Enable() {
    display->gameObject()->SetActive(true);
    rt.Frame();
  }

  TestRuntime rt;
  ui::Label* label = nullptr;
  UICurrencyBalanceController* display = nullptr;
};

TEST_F(BalanceDisplayTest, EnablingShowsTheBalanceWithoutAFlash) {
  inventory().GiveCurrency("Coin", 1234);
  Enable();
  EXPECT_EQ(label->text, "1234");
  EXPECT_EQ(label->color, kGold);
  EXPECT_FALSE(display->isFlashing());
}

TEST_F(BalanceDisplayTest, ChangesFlashByDirectionAndFadeBackInAboutASecond) {
  inventory().GiveCurrency("Coin", 500);
  Enable();
  struct Case {
    const char* what;
    int32_t credit, debit;
    Color flash;
    const char* shown;
  };
  for (const Case& c : {Case{"a credit of 0 is not a decrease", 0, 0, Color(0, 1, 0, 1), "500"},
                        Case{"a debit", 0, 200, Color(1, 0, 0, 1), "300"},
                        Case{"a credit", 50, 0, Color(0, 1, 0, 1), "350"}}) {
    SCOPED_TRACE(c.what);
    if (c.debit > 0)
      inventory().TakeCurrency(*CurrencyInfo::Find("Coin"), c.debit);
    else
      inventory().GiveCurrency("Coin", c.credit);
    EXPECT_EQ(label->text, c.shown) << "the number must jump at once";
    rt.Frame();
    // One frame in: close to the flash colour, well away from gold.
    EXPECT_NEAR(label->color.r, c.flash.r, 0.1f);
    EXPECT_NEAR(label->color.g, c.flash.g, 0.25f);
    EXPECT_NEAR(label->color.b, c.flash.b, 0.1f);
    rt.Seconds(1.1);
    EXPECT_EQ(label->color, kGold);
    EXPECT_FALSE(display->isFlashing());
  }
}

TEST_F(BalanceDisplayTest, ASecondChangeRestartsTheFadeFromItsOwnColour) {
  inventory().GiveCurrency("Coin", 500);
  Enable();
  inventory().GiveCurrency("Coin", 10);
  rt.Seconds(0.5);
  inventory().TakeCurrency(*CurrencyInfo::Find("Coin"), 100);
  rt.Frame();
  EXPECT_NEAR(label->color.r, 1, 0.1f);
  EXPECT_NEAR(label->color.g, 0, 0.15f);
  // The restarted fade runs its whole second: still running after the first would have ended.
  rt.Seconds(0.7);
  EXPECT_TRUE(display->isFlashing());
  rt.Seconds(0.5);
  EXPECT_FALSE(display->isFlashing());
  EXPECT_EQ(label->color, kGold);
}

TEST_F(BalanceDisplayTest, OtherCurrenciesChangeNothingAndBigBalancesShowInFull) {
  Enable();
  inventory().GiveCurrency("Gem", 40);
  rt.Frame();
  EXPECT_EQ(label->text, "0");
  EXPECT_FALSE(display->isFlashing());
  for (int i = 0; i < 3; ++i) inventory().GiveCurrency("Coin", 2147483647);
  EXPECT_EQ(label->text, "6442450941");
}

}  // namespace
}  // namespace rl
