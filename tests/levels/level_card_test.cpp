// The level card (picture tint, name, price and lock, or best distance and cups), buying a
// level from it with its unlock animation, and the play button that follows the carousel.
#include <ostream>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/scene_loader.h"
#include "game/widgets/ui_popup_manager.h"
#include "tests/levels/level_menu_fixture.h"

namespace rl::testing {
namespace {

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
template <class T>
bool Shown(const Ref<T>& c) {
  return c && c->gameObject()->activeSelf();
}
int CupsShown(const UILevelView& card) {
  int n = 0;
  for (const auto& cup : card._rewardObjects) n += cup && cup->activeInHierarchy();
  return n;
}
bool PopupUp(const char* name) {
  GameObject* go = FindWidget(std::string("PopupCanvas/") + name);
  return go != nullptr;
}

struct CardCase {
  const char* name;
  int32_t price;
  int32_t reached;
  const char* best;  // nullptr: the best-distance line is hidden
  int cups;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class LevelCardTest : public LevelMenuTest, public ::testing::WithParamInterface<CardCase> {};

// What a card shows: an owned level its best distance and the cups passed; a locked one its
// price under the lock, its picture tinted, and neither distance nor cups.
TEST_P(LevelCardTest, ShowsOwnedOrLocked) {
  const CardCase& c = GetParam();
  Build({c.price}, {300, 700, 2000});
  inventory().GetLevelProgress("l0")->ReachedDistance = c.reached;
  rt.Frames(2);
  UILevelView& card = *Card(0);
  EXPECT_EQ(card.IsLocked, c.best == nullptr);
  EXPECT_EQ(card._titleLabel->text, "Level0Name");
  if (c.best) {
    EXPECT_TRUE(Shown(card._resultLabel));
    EXPECT_EQ(card._resultLabel->text, c.best);
    EXPECT_TRUE(Shown(card._rewardPanel));
    EXPECT_FALSE(Shown(card._locker));
    EXPECT_FALSE(Shown(card._priceLabel));
    EXPECT_EQ(card._iconImage->color, Color::White());
  } else {
    EXPECT_FALSE(Shown(card._resultLabel));
    EXPECT_FALSE(Shown(card._rewardPanel));
    EXPECT_TRUE(Shown(card._locker));
    EXPECT_TRUE(Shown(card._priceLabel));
    EXPECT_EQ(card._priceLabel->text, std::to_string(c.price));
    EXPECT_EQ(card._iconImage->color, card._disableColor);
  }
  EXPECT_EQ(CupsShown(card), c.cups);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, LevelCardTest,
    ::testing::Values(CardCase{"OwnedSilver", 0, 1500, "Best: 1500m", 2},
                      CardCase{"OwnedGold", 0, 2000, "Best: 2000m", 3},
                      CardCase{"OwnedNoDistance", 0, 0, "Best: 0m", 0},
                      CardCase{"Locked", 800, 0, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Too few coins: the low-balance popup with what is missing, and nothing bought.
TEST_F(LevelMenuTest, BuyingWithTooFewCoinsShowsWhatIsMissing) {
  Open({0, 800});
  inventory().GiveCurrency("Coin", 100);
  carousel->FocusOnViewItem(Card(1), false);
  TapScreen(rt, CardCentre(1));
  rt.Frames(40);
  EXPECT_TRUE(PopupUp("LowMoneyPopup"));
  EXPECT_FALSE(PopupUp("ConfirmLevelPopup"));
  auto* text = FindWidget("PopupCanvas/LowMoneyPopup/Text")->GetComponent<ui::Label>();
  EXPECT_NE(text->text.find("700"), std::string::npos) << text->text;
  EXPECT_FALSE(inventory().IsLevelPurchased("l1"));
  EXPECT_TRUE(Card(1)->IsLocked);
}

// Enough coins: the confirmation popup; confirming buys the level and unlocks that card with
// its animation, while the other locked card, told of the purchase too, stays as it was.
TEST_F(LevelMenuTest, BuyingUnlocksThatCardOnly) {
  Open({0, 800, 900});
  inventory().GiveCurrency("Coin", 1000);
  carousel->FocusOnViewItem(Card(1), false);
  TapScreen(rt, CardCentre(1));
  rt.Frames(40);
  ASSERT_TRUE(PopupUp("ConfirmLevelPopup"));
  ASSERT_TRUE(ClickWidget(rt, "PopupCanvas/ConfirmLevelPopup/Unlock"));
  EXPECT_TRUE(inventory().IsLevelPurchased("l1"));
  EXPECT_EQ(inventory().GetCurrencyBalance("Coin"), 200);

  UILevelView& bought = *Card(1);
  EXPECT_FALSE(bought.IsLocked);
  // Mid-animation: the best line has appeared small, the lock is still shrinking.
  rt.Seconds(0.4);
  EXPECT_TRUE(Shown(bought._resultLabel));
  const float midScale = bought._resultLabel->gameObject()->transform().localScale().x;
  EXPECT_GT(midScale, 0.0f);
  EXPECT_LT(midScale, 1.0f);
  EXPECT_TRUE(Shown(bought._locker));
  EXPECT_FLOAT_EQ(Card(0)->_resultLabel->gameObject()->transform().localScale().x, 1.0f)
      << "an owned card played the unlock animation for another level";
  rt.Seconds(0.6);
  EXPECT_FLOAT_EQ(bought._resultLabel->gameObject()->transform().localScale().x, 1.0f);
  EXPECT_FALSE(Shown(bought._locker));
  EXPECT_FALSE(Shown(bought._priceLabel));
  EXPECT_EQ(bought._iconImage->color, Color::White());

  UILevelView& other = *Card(2);
  EXPECT_TRUE(other.IsLocked);
  EXPECT_TRUE(Shown(other._locker));
  EXPECT_TRUE(Shown(other._priceLabel));
  EXPECT_FALSE(Shown(other._resultLabel));
  EXPECT_EQ(other._iconImage->color, other._disableColor);
}

// The play button reads "Unlock" while a locked card is nearest the middle, also while the
// row moves past it; a tap while the row moves does nothing, at rest it buys.
TEST_F(LevelMenuTest, PlayButtonFollowsTheNearestCard) {
  Open({0, 800, 0});
  auto label = [&] { return play->_labelText->text; };
  rt.Frame();
  EXPECT_EQ(label(), "Play");
  carousel->FocusOnViewItem(Card(1), true);
  ASSERT_TRUE(rt.RunUntil([&] { return carousel->ClosestItem() == Card(1); }, 60));
  rt.Frame();
  ASSERT_TRUE(carousel->isAnimating());
  EXPECT_EQ(label(), "Unlock");
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  rt.Frames(40);
  EXPECT_FALSE(PopupUp("LowMoneyPopup")) << "a tap while the row moved acted";
  RunToRest();
  EXPECT_EQ(label(), "Unlock");
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  rt.Frames(40);
  EXPECT_TRUE(PopupUp("LowMoneyPopup"));
  EXPECT_FALSE(play->_isLocked) << "the button kept its lock after the tap";
}

// With one level the row rests at 0 with its card focused, closest and selected; a drag and
// fling never start a snap, and the row comes back to rest on its card.
TEST_F(LevelMenuTest, OneLevelRestsWithoutSnapping) {
  Open({0});
  EXPECT_EQ(carousel->FocusedItem(), Card(0));
  EXPECT_EQ(carousel->ClosestItem(), Card(0));
  EXPECT_EQ(Selected(), "l0");
  EXPECT_FLOAT_EQ(Position(), 0);
  DragScreen(rt, {640, 400}, {400, 400}, 3);
  EXPECT_EQ(carousel->ClosestItem(), Card(0));
  bool snapped = false;
  for (int i = 0; i < 240; ++i) {
    rt.Frame();
    snapped = snapped || carousel->isAnimating();
    EXPECT_TRUE(std::isfinite(Position()));
  }
  EXPECT_FALSE(snapped);
  EXPECT_EQ(carousel->FocusedItem(), Card(0));
  EXPECT_NEAR(CardCentre(0).x, 640, 1.0f);
}

// Before the carousel has made its cards there is no closest card: the play button waits.
TEST_F(LevelMenuTest, PlayButtonBeforeTheCarouselIsSetUp) {
  rt.NewScene("Bare");
  auto* carouselGo = World::Get().CreateObject("Carousel");
  auto* bare = carouselGo->AddComponent<UILevelScrollController>();  // nothing to set up
  auto* button = World::Get().CreateObject("Play")->AddComponent<UIGotoGarageButton>();
  button->_scrollController = bare;
  button->_labelText = World::Get().CreateObject("Label")->AddComponent<ui::Label>();
  button->_labelText->text = "as built";
  rt.Frames(3);
  EXPECT_EQ(bare->ClosestItem(), nullptr);
  EXPECT_EQ(button->_labelText->text, "as built");
}

}  // namespace
}  // namespace rl::testing
