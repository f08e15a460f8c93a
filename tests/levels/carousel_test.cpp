// The level carousel: where the row rests on entry, how it snaps after a fling, taps and the
// focus routine, the positions of its cards and the state its flags show.
#include <cmath>
#include <ostream>

#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "tests/levels/level_menu_fixture.h"

namespace rl::testing {
namespace {

constexpr float kEps = 0.0002f;

struct EntryCase {
  const char* name;
  std::string stored;  // "" for none
  size_t card;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class CarouselEntryTest : public LevelMenuTest, public ::testing::WithParamInterface<EntryCase> {};

// The stored level's card stands in the middle at once, without easing; with none stored (or
// one the catalogue no longer has) the first card does, and its level becomes the choice.
TEST_P(CarouselEntryTest, ShowsTheStoredLevelWithoutAnimation) {
  if (!GetParam().stored.empty())
    KeyValueStore::Main().SetString(GameplayContext::kLevelIdKey, GetParam().stored);
  Open({0, 0, 0, 0});
  const size_t i = GetParam().card;
  EXPECT_EQ(carousel->FocusedItem(), Card(i));
  EXPECT_FALSE(carousel->isAnimating());
  EXPECT_NEAR(Position(), i / 3.0f, kEps);
  EXPECT_EQ(Selected(), "l" + std::to_string(i));
  EXPECT_EQ(KeyValueStore::Main().GetString(GameplayContext::kLevelIdKey), "l" + std::to_string(i));
  // The middle card's centre is the view's centre.
  EXPECT_NEAR(CardCentre(i).x, 640, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stored, CarouselEntryTest,
                         ::testing::Values(EntryCase{"None", "", 0}, EntryCase{"Third", "l2", 2},
                                           EntryCase{"Last", "l3", 3},
                                           EntryCase{"Unknown", "gone", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five cards rest at 0, 0.25, 0.5, 0.75 and 1.
TEST_F(LevelMenuTest, FiveCardsRestAtQuarterSteps) {
  Open({0, 0, 0, 0, 0});
  for (size_t i = 0; i < 5; ++i) {
    carousel->FocusOnViewItem(Card(i), false);
    EXPECT_NEAR(Position(), 0.25f * i, kEps) << "card " << i;
    EXPECT_EQ(carousel->FocusedItem(), Card(i));
  }
}

struct ClosestCase {
  const char* name;
  float position;
  size_t card;
};
void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestItemTest : public LevelMenuTest, public ::testing::WithParamInterface<ClosestCase> {};

// While the row moves the closest card follows its position; past
// either end it is the end card, never an index outside the row.
TEST_P(ClosestItemTest, FollowsTheMovingRow) {
  Open({0, 0, 0, 0, 0});
  LeaveCoasting();
  carousel->_scroll->SetHorizontalNormalizedPosition(GetParam().position);
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  EXPECT_EQ(carousel->ClosestItem(), Card(GetParam().card));
}

INSTANTIATE_TEST_SUITE_P(Positions, ClosestItemTest,
                         ::testing::Values(ClosestCase{"SixTenths", 0.6f, 2},
                                           ClosestCase{"ThreeQuartersOn", 0.8f, 3},
                                           ClosestCase{"PastTheStart", -0.3f, 0},
                                           ClosestCase{"PastTheEnd", 1.4f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fling that ends between two cards eases, over several frames, onto the card nearest the
// row's position when it almost stopped, and that card's level becomes the choice.
TEST_F(LevelMenuTest, FlingEasesOntoTheNearerCard) {
  Open({0, 0, 0, 0, 0});
  DragScreen(rt, {900, 400}, {640, 400}, 8);
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  ASSERT_TRUE(rt.RunUntil([&] { return carousel->isAnimating(); }, 600)) << "no snap began";
  const float stopped = Position();
  const size_t nearest = static_cast<size_t>(std::lround(stopped * 4));
  ASSERT_GT(nearest, 0u) << "the fling did not move the row past the first card";
  EXPECT_GT(std::abs(stopped - nearest * 0.25f), 0.01f) << "already resting on a card";
  const int frames = RunToRest();
  EXPECT_GE(frames, 5) << "the snap jumped instead of easing";
  EXPECT_EQ(carousel->FocusedItem(), Card(nearest));
  EXPECT_NEAR(Position(), nearest * 0.25f, 0.0001f + kEps);
  EXPECT_EQ(Selected(), "l" + std::to_string(nearest));
}

// Each eased frame covers 30 % of what is left.
TEST_F(LevelMenuTest, EasingCoversThirtyPercentAFrame) {
  Open({0, 0, 0, 0, 0});
  carousel->FocusOnViewItem(Card(4), true);
  float p = Position();
  for (int frame = 0; frame < 4; ++frame) {
    rt.Frame();
    const float next = Position();
    EXPECT_NEAR(1 - next, (1 - p) * 0.7f, kEps) << "frame " << frame;
    p = next;
  }
}

// A drag let go with no movement left gives no value change: no snap, the row stays coasting
// until the next tap on a card, which eases to it.
TEST_F(LevelMenuTest, StillReleaseCoastsUntilTheNextTap) {
  Open({0, 0, 0, 0});
  DragScreen(rt, {640, 400}, {520, 400}, 6, 40);
  rt.Frames(60);
  EXPECT_FALSE(carousel->isAnimating());
  EXPECT_TRUE(carousel->isScrolling());
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  TapScreen(rt, CardCentre(1));
  EXPECT_TRUE(carousel->isAnimating());
  RunToRest();
  EXPECT_EQ(carousel->FocusedItem(), Card(1));
  EXPECT_NEAR(Position(), 1 / 3.0f, 0.0001f + kEps);
}

// Touching the row while it eases stops the easing where it is; letting go with a flick
// starts a new snap that ends on a card.
TEST_F(LevelMenuTest, TouchStopsTheEasingAndReleaseSnapsAgain) {
  Open({0, 0, 0, 0});
  TapScreen(rt, CardCentre(1));
  rt.Frames(2);
  ASSERT_TRUE(carousel->isAnimating());
  Input::TouchDown(0, {640, 400});
  rt.Frame();
  Input::TouchMove(0, {625, 400});
  rt.Frame();
  EXPECT_TRUE(carousel->isDragging());
  EXPECT_FALSE(carousel->isAnimating());
  const float held = Position();
  rt.Frames(5);
  EXPECT_NEAR(Position(), held, kEps) << "the easing went on under the finger";
  Input::TouchMove(0, {560, 400});
  rt.Frame();
  Input::TouchUp(0, {560, 400});
  rt.Frame();
  RunToRest();
  UILevelView* focused = carousel->FocusedItem();
  ASSERT_NE(focused, nullptr);
  size_t i = 0;
  while (Card(i) != focused) ++i;
  EXPECT_NEAR(Position(), i / 3.0f, 0.0001f + kEps);
}

// A tap on the card beside the focused one eases the row to it; a second tap, once it rests,
// acts on it (an owned level: on to the garage).
TEST_F(LevelMenuTest, TapOnANeighbourEasesToItThenActs) {
  Open({0, 0, 0});
  rt.scenes().Register("GarageMenu", [](Scene&) {});
  TapScreen(rt, CardCentre(1));
  EXPECT_TRUE(carousel->isAnimating());
  EXPECT_EQ(Selected(), "l1") << "the choice follows the focus at the start of the routine";
  EXPECT_GE(RunToRest(), 5);
  EXPECT_EQ(carousel->FocusedItem(), Card(1));
  EXPECT_FALSE(SceneLoader::Instance()->InProgress());
  TapScreen(rt, CardCentre(1));
  EXPECT_FALSE(carousel->isAnimating()) << "a tap on the focused card started a routine";
  EXPECT_TRUE(SceneLoader::Instance()->InProgress()) << "the owned level did not go to the garage";
}

// The nearest card is the nearest however far away it is: with cards so wide that the nearest
// centre is over 1000 px from the view's, a snap still finds it instead of the first card.
TEST_F(LevelMenuTest, SnapFindsTheNearestCardBeyondAThousandUnits) {
  Build({0, 0, 0, 0});
  carousel->_levelViewItemPrefab->gameObject()->GetComponent<ui::RectTransform>()->sizeDelta = {4000, 400};
  rt.Frames(2);
  LeaveCoasting();
  // 2.4 cards along: card 2 is 0.4 of a 2700 px step away, card 3 0.6.
  scroll->SetHorizontalNormalizedPosition(0.8f);
  const Vec2 here = scroll->normalizedPosition();
  carousel->OnValueChanged(here);
  carousel->OnValueChanged(here);  // no movement since: the row has stopped
  ASSERT_TRUE(carousel->isAnimating());
  EXPECT_EQ(Selected(), "l2");
  RunToRest();
  EXPECT_EQ(carousel->FocusedItem(), Card(2));
  EXPECT_GT(std::abs(CardCentre(0).x - 640), 5000) << "the test's cards are not wide enough";
}

// The flags through drag, coast and easing, as the state table has them.
TEST_F(LevelMenuTest, FlagsFollowTheStateTable) {
  Open({0, 0, 0});
  EXPECT_EQ(carousel->FocusedItem(), Card(0));  // at rest
  Input::TouchDown(0, {640, 400});
  rt.Frame();
  Input::TouchMove(0, {560, 400});
  rt.Frame();
  EXPECT_TRUE(carousel->isDragging());  // dragging
  EXPECT_TRUE(carousel->isScrolling());
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  Input::TouchMove(0, {420, 400});
  rt.Frame();
  Input::TouchUp(0, {420, 400});
  rt.Frame();
  EXPECT_FALSE(carousel->isDragging());  // coasting
  EXPECT_TRUE(carousel->isScrolling());
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  ASSERT_TRUE(rt.RunUntil([&] { return carousel->isAnimating(); }, 600));  // easing
  EXPECT_EQ(carousel->FocusedItem(), nullptr);
  RunToRest();
  EXPECT_NE(carousel->FocusedItem(), nullptr);  // at rest again
  EXPECT_EQ(carousel->FocusedItem(), carousel->ClosestItem());
}

}  // namespace
}  // namespace rl::testing
