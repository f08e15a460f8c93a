// Popups and their manager: the locked phases, callbacks at most once per showing, the
// dimming tilt, the rate prompt's thresholds and the labels the popups fill.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app/platform.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/app_stat.h"
#include "game/widgets/ui_confirm_car_purchase_popup_controller.h"
#include "game/widgets/ui_confirm_level_purchase_popup_controller.h"
#include "game/widgets/ui_low_money_popup_controller.h"
#include "game/widgets/ui_message_popup_controller.h"
#include "game/widgets/ui_popup_manager.h"
#include "game/widgets/ui_rate_popup_controller.h"

namespace rl {
namespace {

// A scene with a manager, its tilt and all five popups, as a menu scene holds them.
struct PopupScene {
  // Wires a whole popup layer by hand. The manager starts in the next frame, so a test must run
  // one before it relies on the popups being hidden or on the rate decision.
  explicit PopupScene(TestRuntime& rt) {
    rt.NewScene("Menu");
    // Holds back activation until the constructor ends, so the manager does not become active
    // before its popup and tilt fields are filled.
    auto batch = World::Get().DeferActivation();
    auto& w = World::Get();
    tilt = w.CreateObject("Tilt")->AddComponent<ui::Image>();
    // Starts fully opaque, a value the fade never aims for, so the later checks for alpha 0 and
    // 0.5 can only pass if the manager set them.
    tilt->color = Color(0, 0, 0, 1);
    auto label = [&](const char* name) { return w.CreateObject(name)->AddComponent<ui::Label>(); };
    car = w.CreateObject("CarPopup")->AddComponent<UIConfirmCarPurchasePopupController>();
    car->_priceLabel = label("Price");
    level = w.CreateObject("LevelPopup")->AddComponent<UIConfirmLevelPurchasePopupController>();
    lowMoney = w.CreateObject("LowMoney")->AddComponent<UILowMoneyPopupController>();
    lowMoney->_label = label("LowMoneyText");
    lowMoney->_labelLocalizationKey = "TestLowMoney";
    message = w.CreateObject("Message")->AddComponent<UIMessagePopupController>();
    message->_titleLabel = label("Title");
    message->_messageLabel = label("Body");
    rate = w.CreateObject("Rate")->AddComponent<UIRatePopupController>();
    // The test platform opens the Android link, as the link button test also shows, so this is the
    // address Rate() must open.
    rate->_urlAndroid = "https://example.invalid/rate";
    manager = w.CreateObject("Popups")->AddComponent<UIPopupManager>();
    // The waits in the tests are chosen around this half second: 10 frames (1/6 s) fall inside the
    // growth, while 0.6 s lies past its end.
    manager->_animationTime = 0.5f;
    manager->_backgroundTilt = tilt;
    manager->_cofirmCarPurchasePopup = car;
    manager->_cofirmLevelPurchasePopup = level;
    manager->_lowMoneyPopup = lowMoney;
    manager->_messagePopup = message;
    manager->_ratePopup = rate;
  }
  // Reads the popup object's own active flag, which stays true while the popup is growing or
  // shrinking.
  bool Up(UIPopupController* p) const { return p->gameObject()->activeSelf(); }

  // These pointers are borrowed from the scene built above and are valid only as long as it stays
  // loaded.
  ui::Image* tilt;
  UIConfirmCarPurchasePopupController* car;
  UIConfirmLevelPurchasePopupController* level;
  UILowMoneyPopupController* lowMoney;
  UIMessagePopupController* message;
  UIRatePopupController* rate;
  UIPopupManager* manager;
};

CarInfo Car(const std::string& id, int price) {
  CarInfo c;
  c.Id = id;
  c.Price = price;
  return c;
}

LevelInfo Level(const std::string& id) {
  LevelInfo l;
  l.Id = id;
  return l;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.Frame(); }  // the manager's start hides everything
  TestRuntime rt;
  // Must stay below rt: members are initialised in order of declaration, and this one builds its
  // scene through the runtime.
  PopupScene s{rt};
};

TEST_F(PopupTest, StartHidesTheTiltAndEveryPopup) {
  EXPECT_FALSE(s.tilt->gameObject()->activeSelf());
  for (UIPopupController* p : std::initializer_list<UIPopupController*>{s.car, s.level, s.lowMoney, s.message, s.rate})
    EXPECT_FALSE(s.Up(p)) << p->gameObject()->name();
  EXPECT_EQ(UIPopupManager::Instance(), s.manager);
}

// Tries to answer the popup in each phase: growing, settled, shrinking and gone. Only the first
// answer after it has settled may reach a callback.
TEST_F(PopupTest, CarConfirmationRunsItsCallbackOncePerShowing) {
  int opened = 0, cancelled = 0;
  std::string openedId;
  s.manager->ShowConfirmPopup([&](const CarInfo& c) { ++opened; openedId = c.Id; },
                              [&](const CarInfo&) { ++cancelled; }, Car("buggy", 2500));
  EXPECT_EQ(s.car->_priceLabel->text, "2500") << "no group separators in prices";
  // The label and the lock are set inside the show call itself, with no frame run in between, so
  // there is no moment at which a fresh popup takes input.
  EXPECT_TRUE(s.car->Locked);
  s.car->Confirm();  // still growing
  rt.Frames(10);
  s.car->Confirm();
  EXPECT_EQ(opened, 0) << "a tap while the popup grows must not spend coins";

  // The lock opens when the growth ends, and the scale must then be exactly full size.
  ASSERT_TRUE(rt.RunUntil([&] { return !s.car->Locked; }, 120));
  EXPECT_FLOAT_EQ(s.car->transform().localScale().x, 1.0f);
  s.car->Confirm();
  s.car->Confirm();  // a double tap lands while it shrinks
  s.car->Cancel();
  // Three answers were given in a row. The first Confirm locks the popup again as it starts to
  // hide, so the second Confirm and the Cancel are refused, leaving 1 and 0.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(openedId, "buggy");
  EXPECT_EQ(s.car->Parameters, nullptr) << "the record is dropped as the hide begins";
  ASSERT_TRUE(rt.RunUntil([&] { return !s.Up(s.car); }, 120));
  // The lock does not outlast the hide.
  EXPECT_FALSE(s.car->Locked);
}

TEST_F(PopupTest, LevelConfirmationCancelRunsTheCancelCallbackAndNoneIsFine) {
  int opened = 0;
  std::string cancelledId;
  s.manager->ShowConfirmPopup([&](const LevelInfo&) { ++opened; },
                              [&](const LevelInfo& l) { cancelledId = l.Id; }, Level("moon"));
  ASSERT_TRUE(rt.RunUntil([&] { return !s.level->Locked; }, 120));
  s.level->Cancel();
  // Comes after Cancel has begun the hide, so it must be refused; opened stays 0.
  s.level->Confirm();
  EXPECT_EQ(cancelledId, "moon");
  EXPECT_EQ(opened, 0);
  ASSERT_TRUE(rt.RunUntil([&] { return !s.Up(s.level); }, 120));

  // The inventory service passes no cancel callback.
  s.manager->ShowConfirmPopup([&](const LevelInfo&) { ++opened; }, nullptr, Level("moon"));
  ASSERT_TRUE(rt.RunUntil([&] { return !s.level->Locked; }, 120));
  // No cancel callback was given for this showing, so the popup has to hide without calling one.
  s.level->Cancel();
  EXPECT_EQ(opened, 0);
}

TEST_F(PopupTest, LowBalanceShowsTheFormatWithTheMissingCoinsAndRefusesEarlyCancel) {
  s.manager->ShowMoneyWarningPopup(150);
  // The key is not in the tables, so the lookup answers with the key itself.
  EXPECT_EQ(s.lowMoney->_label->text, "TestLowMoney");
  // Every "{0}" is replaced, not just the first.
  EXPECT_EQ(UILowMoneyPopupController::FormatMissing("You need {0} more coins ({0}!)", 150),
            "You need 150 more coins (150!)");
  // Only the exact token "{0}" counts. Other braces and an unclosed one pass through unchanged
  // instead of raising an error.
  EXPECT_EQ(UILowMoneyPopupController::FormatMissing("{oops} {0", 7), "{oops} {0");
  EXPECT_EQ(UILowMoneyPopupController::FormatMissing("Fehlen: {0}", -3), "Fehlen: -3");

  s.lowMoney->Cancel();
  rt.Frames(5);
  EXPECT_TRUE(s.Up(s.lowMoney)) << "the hide was not refused while growing";
  ASSERT_TRUE(rt.RunUntil([&] { return !s.lowMoney->Locked; }, 120));
  // The same call that was refused during the growth is accepted now that the lock is open.
  s.lowMoney->Cancel();
  ASSERT_TRUE(rt.RunUntil([&] { return !s.Up(s.lowMoney); }, 120));
}

TEST_F(PopupTest, ShowingAgainWhileGrowingSettlesOnceWithTheNewRecord) {
  s.manager->ShowMessagePopup("First", "one");
  rt.Frames(10);
  s.manager->ShowMessagePopup("Second", "two");
  // The second show puts the scale back to 0 at once, although ten frames of growth had already
  // passed.
  EXPECT_FLOAT_EQ(s.message->transform().localScale().x, 0.0f) << "the growth did not start over";
  ASSERT_TRUE(rt.RunUntil([&] { return !s.message->Locked; }, 120));
  EXPECT_FLOAT_EQ(s.message->transform().localScale().x, 1.0f);
  // The settled popup carries the second title, so the growth that was cut short leaves nothing of
  // the first message behind.
  EXPECT_EQ(s.message->_titleLabel->text, "Second");
}

TEST_F(PopupTest, MessagePopupFillsItsLabels) {
  s.manager->ShowMessagePopup("Hello", "World");
  EXPECT_EQ(s.message->_titleLabel->text, "Hello");
  EXPECT_EQ(s.message->_messageLabel->text, "World");
}

TEST_F(PopupTest, TiltFadesInToHalfAndAPopupDuringTheFadeOutBringsItBack) {
  s.manager->ShowMoneyWarningPopup(10);
  EXPECT_TRUE(s.tilt->gameObject()->activeSelf());
  // The show call itself drops the alpha from its initial 1 to 0; no frame has run yet.
  EXPECT_FLOAT_EQ(s.tilt->color.a, 0.0f);
  rt.Seconds(0.6);
  EXPECT_FLOAT_EQ(s.tilt->color.a, 0.5f);
  EXPECT_FLOAT_EQ(s.tilt->color.r, 0.0f) << "only the alpha is faded";

  s.lowMoney->Cancel();
  // 0.2 s is less than the 0.5 s animation, so the fade-out is caught partway, with alpha strictly
  // between 0 and 0.5.
  rt.Seconds(0.2);
  const float fading = s.tilt->color.a;
  EXPECT_LT(fading, 0.5f);
  EXPECT_GT(fading, 0.0f);
  s.manager->ShowMessagePopup("t", "m");
  EXPECT_FLOAT_EQ(s.tilt->color.a, 0.0f) << "the tilt fades in again from 0";
  // Now 0.2 + 0.6 = 0.8 s have passed since Cancel, beyond the 0.5 s at which the old fade-out
  // would have ended. If it had not been cancelled, it would have switched the tilt off by now.
  rt.Seconds(0.6);
  EXPECT_TRUE(s.tilt->gameObject()->activeSelf()) << "the cancelled fade-out still switched it off";
  EXPECT_FLOAT_EQ(s.tilt->color.a, 0.5f);
}

TEST_F(PopupTest, RateOnASettledPopupVanishesAtOnceAndOpensTheLink) {
  s.manager->ShowRatePopup();
  ASSERT_TRUE(rt.RunUntil([&] { return !s.rate->Locked; }, 120));
  s.rate->Rate();
  // No frame has run since Rate(), so the popup is switched off directly and does not shrink as it
  // does after Cancel. The tilt still takes its time to fade.
  EXPECT_FALSE(s.Up(s.rate));
  // The default passed here differs from the expected value, so a status that was never stored
  // would fail the check.
  EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", "Later"), "Done");
  EXPECT_EQ(Platform::LastOpenedURL(), "https://example.invalid/rate");
  ASSERT_TRUE(rt.RunUntil([&] { return !s.tilt->gameObject()->activeSelf(); }, 120))
      << "the tilt must fade out with the popup";
}

// The lock holds back only the hiding: storing the status and opening the link happen even while
// the popup grows.
TEST_F(PopupTest, RateWhileGrowingStoresAndOpensButThePopupStaysUp) {
  s.manager->ShowRatePopup();
  rt.Frames(3);
  s.rate->Rate();
  EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", "Later"), "Done");
  EXPECT_EQ(Platform::LastOpenedURL(), "https://example.invalid/rate");
  rt.Seconds(1.0);
  EXPECT_TRUE(s.Up(s.rate));
  // By now the popup has settled, so this answer does hide it, and it replaces the stored "Done".
  s.rate->Never();
  EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", ""), "Never");
  ASSERT_TRUE(rt.RunUntil([&] { return !s.Up(s.rate); }, 120));
}

TEST_F(PopupTest, LaterAtEightRunsAsksAgainAtTwenty) {
  for (int i = 0; i < 8; ++i) AppStat::CompleteGameplaySession();
  s.manager->ShowRatePopup();
  ASSERT_TRUE(rt.RunUntil([&] { return !s.rate->Locked; }, 120));
  s.rate->Later();
  // The default of 6 would come back if nothing were stored, so 20 proves that Later() wrote a new
  // threshold.
  EXPECT_EQ(AppStat::GetIntValue("RatePopupCount", 6), 20);
  EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", ""), "Later");
}

TEST(PopupManagerMissingTest, InstanceReportsAMissingManager) {
  TestRuntime rt;
  rt.NewScene();
  EXPECT_EQ(UIPopupManager::Instance(), nullptr);
  EXPECT_TRUE(rt.log().Contains("No popup manager object in scene!"));
}

TEST(PopupManagerMissingTest, EmptyPopupFieldsAreSkipped) {
  TestRuntime rt;
  rt.NewScene();
  auto* m = World::Get().CreateObject("Popups")->AddComponent<UIPopupManager>();
  // The manager starts here with every field empty, the tilt included, and has to get through that
  // before the show calls.
  rt.Frame();
  m->ShowRatePopup();
  m->ShowMoneyWarningPopup(3);
  m->ShowConfirmPopup([](const CarInfo&) {}, nullptr, Car("rover", 0));
  rt.Frames(2);
  // One line for each of the three calls above; none of them may stop at the first missing popup.
  EXPECT_EQ(rt.log().Count("has no such popup set; nothing shown"), 3);
}

// One stored state and whether the rate popup must appear for it. The two "not stored" markers
// keep a key absent, so the game's own defaults are tested as well.
struct RateCase {
  const char* name;  // the case's test name
  int completed;
  int storedCount;  // -1: not stored
  const char* status;  // nullptr: not stored
  bool shows;
};

// Printed into the test's listed name: what the store holds.
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.completed << " runs, count ";
  if (c.storedCount >= 0) *os << c.storedCount;
  else *os << "unset";
  *os << ", status " << (c.status ? c.status : "unset");
}

class RateDecisionTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateDecisionTest, DecidedOnceAtTheManagersStart) {
  const RateCase& c = GetParam();
  TestRuntime rt;
  for (int i = 0; i < c.completed; ++i) AppStat::CompleteGameplaySession();
  if (c.storedCount >= 0) AppStat::SetIntCounter("RatePopupCount", c.storedCount);
  if (c.status) AppStat::SetStringValue("RatePopupStatus", c.status);
  // Built only after the runs, count and status are in the store, because the manager reads them
  // when it starts in the following frame.
  PopupScene s(rt);
  rt.Frame();
  EXPECT_EQ(s.Up(s.rate), c.shows);
  // The tilt follows the popup: both come up together or both stay hidden.
  EXPECT_EQ(s.tilt->gameObject()->activeSelf(), c.shows);
}

// The rows sit on either side of each threshold. With no stored count 5 runs are too few and 6
// enough; with 20 stored, 19 are too few and 20 enough. "Never" and "Done" keep the popup away
// even at 100 runs.
INSTANTIATE_TEST_SUITE_P(Thresholds, RateDecisionTest,
                         ::testing::Values(RateCase{"NoRunsYet", 0, -1, nullptr, false},
                                           RateCase{"FiveRuns", 5, -1, nullptr, false},
                                           RateCase{"SixRuns", 6, -1, nullptr, true},
                                           RateCase{"LaterBeforeItsCount", 19, 20, "Later", false},
                                           RateCase{"LaterAtItsCount", 20, 20, "Later", true},
                                           RateCase{"Never", 100, -1, "Never", false},
                                           RateCase{"Done", 100, -1, "Done", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl
