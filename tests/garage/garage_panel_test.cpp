// The garage screen's focus rules through the real scene: a new player's first look, stepping
// through the catalogue, a car not owned, buying the focused car, and the category row's
// spacing on narrow and wide screens.
#include "tests/garage/garage_fixture.h"

#include "engine/ui/horizontal_layout_group.h"
#include "game/garage/ui_car_panel_controller.h"
#include "game/garage/ui_car_selector.h"
#include "game/vehicle/car_controller.h"
#include "game/widgets/ui_confirm_car_purchase_popup_controller.h"
#include "game/widgets/ui_low_money_popup_controller.h"

namespace rl::testing {
namespace {

std::string SelectedCar() {
  const CarInfo* car = GameplayContext::Instance().SelectedCar();
  return car ? car->Id : "<none>";
}

TEST_F(GarageTest, NewPlayerSeesTheFirstCarOwnedAndSelected) {
  Open();
  // Fatal on null, because the next line reads through the pointer.
  ASSERT_NE(garage->focusedCar(), nullptr);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
  EXPECT_EQ(SelectedCar(), "rover");
  EXPECT_TRUE(garage->_startButton->activeSelf());
  EXPECT_TRUE(garage->_upgradeCategoryPanel->activeSelf());
  EXPECT_FALSE(garage->_locker->activeSelf());
  // The first car has nothing before it, so only the next button is offered.
  EXPECT_FALSE(garage->_previousButton->activeSelf());
  EXPECT_TRUE(garage->_nextButton->activeSelf());
  // Owned: name and description, no price, no buy control; the upgrade panel closed.
  UICarPanelController& panel = *garage->_carPanel;
  EXPECT_EQ(panel._titleLabel->text, "Rover");
  EXPECT_FALSE(panel._priceLabel->gameObject()->activeSelf());
  EXPECT_FALSE(panel._unlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(garage->_upgradePanel->gameObject()->activeSelf());
  EXPECT_EQ(Text("BalanceLabel"), "0");
}

TEST_F(GarageTest, SteppingThroughTheCarsStopsAtTheEndsAndKeepsTheLastOwnedCar) {
  Open();
  UICarSelector& selector = *garage->_carSelector;
  const auto& cars = CarsSettings::Instance().CarsInfos;
  // Starts at 1 because Open() leaves car 0 in focus, so after each step the focus should be on
  // index i.
  for (size_t i = 1; i < cars.size(); ++i) {
    garage->NextCar();
    rt.Frames(2);
    SCOPED_TRACE(cars[i].Id);
    EXPECT_EQ(garage->focusedCar()->Id, cars[i].Id);
    // Not owned: the lock, no start, no upgrades; the run keeps the rover.
    EXPECT_TRUE(garage->_locker->activeSelf());
    EXPECT_FALSE(garage->_startButton->activeSelf());
    EXPECT_FALSE(garage->_upgradeCategoryPanel->activeSelf());
    // Checked on every step: looking at a car not owned must not change which car the run would
    // use.
    EXPECT_EQ(SelectedCar(), "rover");
    EXPECT_EQ(garage->_carPanel->_priceLabel->text,
              "Price: " + std::to_string(cars[i].Price));
    EXPECT_TRUE(garage->_carPanel->_unlockButton->gameObject()->activeSelf());
    EXPECT_TRUE(garage->_previousButton->activeSelf());
    // The next button goes away on the last car: with three cars, i = 1 gives 2 < 3 and shows it,
    // i = 2 gives 3 < 3 and hides it.
    EXPECT_EQ(garage->_nextButton->activeSelf(), i + 1 < cars.size());
    // One car on show, the focused one.
    int active = 0;
    // Each true flag adds 1, so the sum catches both a previous car left visible and no car shown
    // at all.
    for (const auto& shown : selector.cars()) active += shown->gameObject()->activeSelf();
    EXPECT_EQ(active, 1);
    ASSERT_NE(selector.currentCar(), nullptr);
    EXPECT_EQ(selector.currentCar()->Id, cars[i].Id);
  }
  garage->NextCar();  // past the end: stays on the last car
  EXPECT_EQ(garage->focusedCar()->Id, cars.back().Id);
  // From the last car, size - 1 steps reach the first; the extra step checks that going back past
  // the start stays there.
  for (size_t i = 0; i < cars.size(); ++i) garage->PreviousCar();
  rt.Frames(2);
  EXPECT_EQ(garage->focusedCar()->Id, "rover");
  EXPECT_FALSE(garage->_previousButton->activeSelf());
  EXPECT_TRUE(garage->_startButton->activeSelf());
  EXPECT_FALSE(garage->_locker->activeSelf());
}

TEST_F(GarageTest, BuyingTheFocusedCarUnlocksItInPlace) {
  Open();
  garage->NextCar();
  rt.Frames(2);
  const CarInfo& bike = car("dirtbike");
  ASSERT_EQ(garage->focusedCar()->Id, bike.Id);
  // Kept to compare addresses at the end: an equal Id alone would not show that the same showcase
  // object stayed in place.
  CarController* shown = garage->_carSelector->currentCar();

  // Short of coins: the low-balance popup with what is missing, no confirmation.
  inventory().GiveCurrency("Coin", 300);
  ASSERT_TRUE(Click("CarPanel/BuyButton"));
  rt.Seconds(0.6);
  auto* low = World::Get().FindObjectOfType<UILowMoneyPopupController>();
  ASSERT_NE(low, nullptr);
  // Searches only for the missing amount, so the wording around it may change; a price of 1000
  // would need "700" in the text.
  EXPECT_NE(low->_label->text.find(std::to_string(bike.Price - 300)), std::string::npos)
      << low->_label->text;
  EXPECT_EQ(World::Get().FindObjectOfType<UIConfirmCarPurchasePopupController>(), nullptr);
  // The popup is dismissed and given time to go before the buy button is clicked again.
  ASSERT_TRUE(Click("LowMoneyPopup/Ok"));
  rt.Seconds(0.6);

  // Exactly the price: confirm, and the car is owned without a change of car.
  inventory().GiveCurrency("Coin", bike.Price - 300);
  // The balance is now 300 + (Price - 300), exactly the price, so this click tests the boundary
  // where a purchase just becomes possible and leaves 0 coins.
  ASSERT_TRUE(Click("CarPanel/BuyButton"));
  rt.Seconds(0.6);
  ASSERT_TRUE(Click("ConfirmCarPopup/Buy"));
  rt.Seconds(0.6);
  EXPECT_TRUE(inventory().IsCarPurchased(bike.Id));
  EXPECT_EQ(inventory().GetCurrencyBalance("Coin"), 0);
  EXPECT_EQ(Text("BalanceLabel"), "0");
  EXPECT_FALSE(garage->_locker->activeSelf());
  EXPECT_TRUE(garage->_startButton->activeSelf());
  EXPECT_TRUE(garage->_upgradeCategoryPanel->activeSelf());
  EXPECT_FALSE(garage->_carPanel->_priceLabel->gameObject()->activeSelf());
  EXPECT_FALSE(garage->_carPanel->_unlockButton->gameObject()->activeSelf());
  // Buying makes the focused car the run's choice too, whereas merely stepping onto it left the
  // rover selected.
  EXPECT_EQ(SelectedCar(), bike.Id);
  EXPECT_EQ(garage->_carSelector->currentCar(), shown) << "the purchase changed the car";
}

TEST(GarageLayoutTest, TheUpgradeRowSpacingFollowsTheScreenRatio) {
  struct Case {
    int width, height;
    float spacing;
    ui::Padding padding;
  };
  // The ratios are 1.6, about 1.33 and about 2.22: the two wider screens share one spacing and
  // only the 4:3 screen gets the tight one.
  for (const Case& c : {Case{1280, 800, 35, {20, 20, 5, 5}}, Case{1024, 768, 3, {4, 4, 5, 5}},
                        Case{2400, 1080, 35, {20, 20, 5, 5}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameplayContext::Forget();
    InstallGameHooks();
    // Declared inside the loop, so each size gets a fresh runtime and scene, and nothing laid out
    // for the previous size carries over.
    TestRuntime local;
    // The size is set before the scene is loaded, so the row is built and run for the screen under
    // test.
    if (RenderModule* render = RenderModule::Current()) render->SetWindowSize(c.width, c.height);
    local.scenes().Register("GarageMenu", BuildGarageMenu);
    local.scenes().LoadSceneNow("GarageMenu");
    local.Frame();
    auto* row = World::Get().Find("UpgradeCategoryPanel")->GetComponent<ui::HorizontalLayoutGroup>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->spacing, c.spacing);
    EXPECT_EQ(row->padding.left, c.padding.left);
    EXPECT_EQ(row->padding.right, c.padding.right);
    EXPECT_EQ(row->padding.top, c.padding.top);
    EXPECT_EQ(row->padding.bottom, c.padding.bottom);
  }
}

}  // namespace
}  // namespace rl::testing
