// Upgrade buttons and the upgrade panel over the real garage: marks and next prices for the
// levels owned, an empty kind, the panel's counter and price through a purchase, a short
// balance, and the showcase car switching to a bought level at once.
#include "tests/garage/garage_fixture.h"

#include "engine/ui/image.h"
#include "game/garage/ui_car_selector.h"
#include "game/garage/ui_upgrade_button.h"
#include "game/garage/ui_upgrade_panel_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/widgets/ui_low_money_popup_controller.h"

namespace rl::testing {
namespace {

UIUpgradeButton& Button(UIGaragePanelController& garage, UpgradeType kind) {
  for (const auto& b : garage._upgradeButtons)
    if (b->UpgradeType() == kind) return *b;
  throw std::runtime_error("no button");
}

struct Marks {
  int shown = 0, lit = 0;
};
Marks MarksOf(const UIUpgradeButton& button) {
  Marks m;
  for (const auto& t : button._toggles) {
    if (!t->gameObject()->activeSelf()) continue;
    ++m.shown;
    m.lit += t->texture == button._toggleActive;
  }
  return m;
}

TEST_F(GarageTest, ButtonsLightTheInstalledLevelsAndShowTheNextPrice) {
  struct Case {
    std::set<int> owned;
    int lit;
    std::string price;
  };
  // The rover's engine: levels 0-4 priced 0, 150, 400, 1000, 2500.
  const Case cases[] = {{{0}, 0, "$150"},
                        {{0, 1}, 1, "$400"},
                        {{0, 2}, 2, "$1000"},  // the last owned level is the installed one
                        {{0, 1, 2, 3, 4}, 4, "Max level"}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    OwnLevels("rover", "engine", c.owned);
    inventory().OnUpgradePurchased.Invoke("rover", "rover_engine_1");  // refreshes the row
    UIUpgradeButton& engine = Button(*garage, UpgradeType::Engine);
    EXPECT_EQ(MarksOf(engine).shown, 4);
    EXPECT_EQ(MarksOf(engine).lit, c.lit);
    EXPECT_EQ(engine._priceLabel->text, c.price);
  }
}

TEST_F(GarageTest, AShortListLightsItsOwnMarksAndAnEmptyKindShowsTheMaximum) {
  // The focused car comes from the run's choice: a rover whose engine has levels 0-3 only
  // and whose brakes have no levels at all.
  CarInfo rover = car("rover");
  rover.EngineUpgradesInfo.erase(rover.EngineUpgradesInfo.begin() + 4, rover.EngineUpgradesInfo.end());
  rover.BreaksUpgradesInfo.clear();
  GameplayContext::Instance().SetSelectedCar(rover);
  OwnLevels("rover", "engine", {0, 1});
  Open();
  UIUpgradeButton& engine = Button(*garage, UpgradeType::Engine);
  EXPECT_EQ(MarksOf(engine).shown, 3);
  EXPECT_EQ(MarksOf(engine).lit, 1);
  EXPECT_EQ(engine._priceLabel->text, "$" + std::to_string(rover.EngineUpgradesInfo[2].Price));
  UIUpgradeButton& brakes = Button(*garage, UpgradeType::Breaks);
  EXPECT_EQ(MarksOf(brakes).shown, 0);
  EXPECT_EQ(brakes._priceLabel->text, "Max level");

  // The panel of the short list counts levels above 0: 1/3, then 2/3 after a purchase.
  ASSERT_TRUE(Click("UpgradeEngine"));
  UIUpgradePanelController& panel = *garage->_upgradePanel;
  EXPECT_EQ(panel._counterLabel->text, "1/3");
  EXPECT_EQ(panel._priceLabel->text, "Price: " + std::to_string(rover.EngineUpgradesInfo[2].Price));
  inventory().GiveCurrency("Coin", rover.EngineUpgradesInfo[2].Price);
  ASSERT_TRUE(Click("UpgradePanel/UpgradeButton"));
  EXPECT_EQ(panel._counterLabel->text, "2/3");
  EXPECT_EQ(MarksOf(engine).lit, 2);
}

TEST_F(GarageTest, TheUpgradePanelBuysOneLevelAtATimeAndTheCarShowsItAtOnce) {
  Open();
  const CarInfo& rover = car("rover");
  ASSERT_TRUE(Click("UpgradeEngine"));
  UIUpgradePanelController& panel = *garage->_upgradePanel;
  ASSERT_TRUE(panel.gameObject()->activeSelf());
  EXPECT_FALSE(garage->_carPanel->gameObject()->activeSelf());
  EXPECT_EQ(Button(*garage, UpgradeType::Engine)._background->color,
            Button(*garage, UpgradeType::Engine)._selectedColor);
  EXPECT_EQ(Button(*garage, UpgradeType::Wheels)._background->color,
            Button(*garage, UpgradeType::Wheels)._normalColor);
  EXPECT_EQ(panel._titleLabel->text, "Engine");
  EXPECT_EQ(panel._counterLabel->text, "0/4");
  EXPECT_EQ(panel._priceLabel->text, "Price: 150");

  // Too little: the low-balance popup with what is missing, and nothing changes.
  inventory().GiveCurrency("Coin", 100);
  ASSERT_TRUE(Click("UpgradePanel/UpgradeButton"));
  rt.Seconds(0.6);
  auto* low = World::Get().FindObjectOfType<UILowMoneyPopupController>();
  ASSERT_NE(low, nullptr);
  EXPECT_NE(low->_label->text.find("50"), std::string::npos) << low->_label->text;
  EXPECT_EQ(panel._counterLabel->text, "0/4");
  EXPECT_EQ(inventory().GetCurrencyBalance("Coin"), 100);
  ASSERT_TRUE(Click("LowMoneyPopup/Ok"));
  rt.Seconds(0.6);

  // Enough: bought without a confirmation; the shown car runs the new engine at once.
  CarController* shown = garage->_carSelector->currentCar();
  inventory().GiveCurrency("Coin", 50);
  ASSERT_TRUE(Click("UpgradePanel/UpgradeButton"));
  EXPECT_EQ(inventory().GetCurrencyBalance("Coin"), 0);
  EXPECT_EQ(panel._counterLabel->text, "1/4");
  EXPECT_EQ(panel._priceLabel->text, "Price: " + std::to_string(rover.EngineUpgradesInfo[2].Price));
  EXPECT_EQ(garage->_carSelector->currentCar(), shown);
  ASSERT_NE(shown->currentEngine(), nullptr);
  EXPECT_EQ(shown->currentEngine()->Id(), "rover_engine_1");
  EXPECT_EQ(MarksOf(Button(*garage, UpgradeType::Engine)).lit, 1);

  // A purchase for another car leaves the showcase alone.
  OwnLevels("rover", "engine", {0, 1, 2});
  inventory().OnUpgradePurchased.Invoke("buggy", "buggy_engine_1");
  EXPECT_EQ(shown->currentEngine()->Id(), "rover_engine_1");

  // Everything owned: the maximum text, no price, no buy control.
  OwnLevels("rover", "engine", {0, 1, 2, 3, 4});
  ASSERT_TRUE(Click("UpgradeEngine"));
  EXPECT_EQ(panel._counterLabel->text, "Max level");
  EXPECT_FALSE(panel._priceLabel->gameObject()->activeSelf());
  EXPECT_FALSE(panel._upgradeButton->gameObject()->activeSelf());

  // A change of car closes the panel and clears the selection.
  garage->NextCar();
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  EXPECT_TRUE(garage->_carPanel->gameObject()->activeSelf());
  EXPECT_EQ(Button(*garage, UpgradeType::Engine)._background->color,
            Button(*garage, UpgradeType::Engine)._normalColor);
}

TEST_F(GarageTest, AGapInTheOwnedLevelsIsOfferedWhileTheHighestStaysInstalled) {
  OwnLevels("rover", "engine", {0, 2});
  Open();
  ASSERT_TRUE(Click("UpgradeEngine"));
  UIUpgradePanelController& panel = *garage->_upgradePanel;
  ASSERT_NE(panel.focusedUpgrade(), nullptr);
  EXPECT_EQ(panel.focusedUpgrade()->Id, "rover_engine_1");
  EXPECT_EQ(panel._counterLabel->text, "0/4");
  ASSERT_NE(garage->_carSelector->currentCar()->currentEngine(), nullptr);
  EXPECT_EQ(garage->_carSelector->currentCar()->currentEngine()->Id(), "rover_engine_2");
}

}  // namespace
}  // namespace rl::testing
