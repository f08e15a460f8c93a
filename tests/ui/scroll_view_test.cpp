/*
 * Drives a ScrollView with set positions, simulated touches and whole frames, then reads back its
 * content offset, velocity, overscroll and notifications. Most tests share the row built by
 * MakeRow, which has 3000 - 1000 = 2000 units to scroll. Screen input is in pixels and offsets are
 * in canvas units, at 2/3 pixel per unit. Since motion continues after a finger lifts, tests of
 * the end state run frames until the row has settled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/scroll_view.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

// A 1000-unit view over a 3000-unit row, centred on the 1280x720 screen (2/3 px per unit).
struct Row {
  // Both pointers refer to components of the current scene, so a Row must not be used after that
  // scene is gone.
  ScrollView* view;
  RectTransform* content;
  int changes = 0;
};

Row MakeRow(TestRuntime& rt) {
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& scroll = test::Panel(*canvas.gameObject(), "Scroll", {0, 0}, {1000, 300});
  GameObject& content = CreateUiObject(scroll, "Content", {0, 0.5f}, {0, 0}, {3000, 300});
  // Anchor and pivot both sit on the left edge, so offset 0 lines the row's start up with the
  // view's, and scrolling right makes x negative.
  RectOf(content).pivot = {0, 0.5f};
  test::Panel(content, "Card", {0, 0}, {200, 200});  // a card in the middle of the row
  auto* view = scroll.AddComponent<ScrollView>();
  view->content = &RectOf(content);
  // Lets a frame pass with the content assigned before a test sets or reads positions.
  rt.Frame();
  return {view, &RectOf(content)};
}

TEST(ScrollView, NormalisedPositionMapsLinearlyToTheContentOffset) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    row.view->SetHorizontalNormalizedPosition(t);
    EXPECT_NEAR(row.content->anchoredPosition.x, -t * 2000, 0.01f) << t;
    EXPECT_NEAR(row.view->horizontalNormalizedPosition(), t, 1e-5f) << t;
  }
  // -1500 of the -2000 available reads back as 0.75.
  row.content->anchoredPosition.x = -1500;  // moved by hand: read back the same mapping
  EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 0.75f, 1e-5f);
  EXPECT_EQ(row.content->anchoredPosition.y, 0) << "a horizontal view never moves vertically";
}

TEST(ScrollView, VerticalPositionOneIsTheTopOfTheContent) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& scroll = test::Panel(*canvas.gameObject(), "Credits", {0, 0}, {600, 400});
  GameObject& content = CreateUiObject(scroll, "Content", {0.5f, 1}, {0, 0}, {600, 1600});
  RectOf(content).pivot = {0.5f, 1};  // hangs from the top of the view
  auto* view = scroll.AddComponent<ScrollView>();
  view->horizontal = false;
  view->vertical = true;
  view->content = &RectOf(content);
  rt.Frame();
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-5f);
  view->SetVerticalNormalizedPosition(0);  // the bottom: content raised by what is hidden
  // 1600 units of content in a 400-unit view hide 1200, and position 0 raises the content by all
  // of it. At 0.25 the offset is 0.75 x 1200 = 900.
  EXPECT_NEAR(RectOf(content).anchoredPosition.y, 1200, 0.01f);
  view->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(RectOf(content).anchoredPosition.y, 900, 0.01f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST(ScrollView, AFlingCoastsSlowsDownAndComesToRest) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  std::vector<Vec2> values;
  row.view->onValueChanged.Subscribe([&](Vec2 v) { values.push_back(v); });
  DragScreen(rt, {900, 360}, {700, 360}, 4);  // a quick flick to the left
  const float released = row.content->anchoredPosition.x;
  ASSERT_LT(row.view->velocity().x, -100) << "let go while moving fast";
  rt.Frames(10);
  EXPECT_LT(row.content->anchoredPosition.x, released) << "coasts on";
  // Waits for a velocity of exactly zero, so a fling that slowed down forever without stopping
  // would fail after 1200 frames.
  ASSERT_TRUE(rt.RunUntil([&] { return row.view->velocity() == Vec2{}; }, 1200));
  const float rest = row.content->anchoredPosition.x;
  const size_t changes = values.size();
  rt.Frames(30);
  EXPECT_EQ(row.content->anchoredPosition.x, rest);
  EXPECT_EQ(values.size(), changes) << "no value changes once at rest";
  EXPECT_NEAR(values.back().x, row.view->horizontalNormalizedPosition(), 1e-6f);
}

TEST(ScrollView, ContentPulledPastItsEndSpringsBack) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  // The row starts at offset 0, its very beginning, so all movement to the right is overscroll.
  Input::TouchDown(0, {640, 360});
  rt.Frame();
  for (int i = 1; i <= 10; ++i) {
    Input::TouchMove(0, {640 + 30.0f * i, 360});  // 300 px = 450 units to the right
    rt.Frame();
  }
  const float pulled = row.view->overscroll().x;
  EXPECT_GT(pulled, 50) << "the row follows the finger past its start";
  EXPECT_LT(pulled, 450) << "but less than the finger moved";
  Input::TouchUp(0);
  rt.Frame();
  ASSERT_TRUE(rt.RunUntil([&] { return std::abs(row.view->overscroll().x) < 0.01f; }, 600));
  // The wait above looks only at the position and may end while the row still moves; these frames
  // let it settle before the velocity must be exactly zero.
  rt.Frames(60);
  EXPECT_NEAR(row.view->horizontalNormalizedPosition(), 0, 1e-4f);
  EXPECT_EQ(row.view->velocity(), Vec2{});
}

TEST(ScrollView, AFingerThatHeldStillLeavesTheRowAtRestWithoutChanges) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  row.view->SetHorizontalNormalizedPosition(0.5f);
  rt.Frame();
  int changes = 0;
  row.view->onValueChanged.Subscribe([&](Vec2) { ++changes; });
  // The 90 frames of holding still use up the speed of the drag before the finger lifts. Changes
  // during the drag are expected, so counting starts after the release.
  DragScreen(rt, {800, 360}, {600, 360}, 5, /*holdFrames=*/90);
  const int afterRelease = changes;
  rt.Frames(30);
  EXPECT_EQ(changes, afterRelease);
  EXPECT_EQ(row.view->velocity(), Vec2{});
}

TEST(ScrollView, DragNotificationsReachEveryListenerOnTheViewAndCancelCardClicks) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  auto* carousel = row.view->gameObject()->AddComponent<test::DragEndsListener>();
  // At 0.5 the content sits at -1000, which puts the card's centre, 1500 units along the row, at
  // 500 in the 1000-unit view.
  row.view->SetHorizontalNormalizedPosition(0.5f);  // the card in the middle of the view
  rt.Frame();
  auto* card = FindWidget("Card")->AddComponent<test::Recorder>();

  ASSERT_TRUE(ClickWidget(rt, "Card"));
  EXPECT_EQ(card->Count("click"), 1);
  EXPECT_EQ(carousel->begins, 0);

  Vec2 c;
  ASSERT_TRUE(WidgetCenter("Card", c));
  DragScreen(rt, c, c - Vec2{150, 0}, 6);
  EXPECT_EQ(card->Count("click"), 1) << "a drag that starts on a card is no tap on it";
  // One "up" comes from the earlier click, the other from the drag taking over.
  EXPECT_EQ(card->Count("up"), 2) << "the card lets go when the row takes the finger";
  EXPECT_EQ(carousel->begins, 1);
  EXPECT_EQ(carousel->ends, 1);
  EXPECT_FALSE(row.view->isDragging());
}

TEST(ScrollView, HiddenMidDragItComesBackAtRest) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  row.view->SetHorizontalNormalizedPosition(0.5f);
  rt.Frame();
  Input::TouchDown(0, {800, 360});
  rt.Frame();
  Input::TouchMove(0, {600, 360});
  rt.Frame();
  ASSERT_TRUE(row.view->isDragging());
  row.view->gameObject()->SetActive(false);  // the screen closes under the finger
  // The finger lifts while the view is inactive, so the drag has to end through the hiding and not
  // through this release.
  Input::TouchUp(0);
  rt.Frames(2);
  row.view->gameObject()->SetActive(true);
  rt.Frame();
  EXPECT_FALSE(row.view->isDragging());
  EXPECT_EQ(row.view->velocity(), Vec2{});
  DragScreen(rt, {800, 360}, {700, 360}, 4, 60);
  EXPECT_FALSE(row.view->isDragging()) << "and takes the next drag normally";
}

TEST(ScrollView, ContentOutsideTheViewportCannotBeTapped) {
  TestRuntime rt;
  rt.NewScene();
  Row row = MakeRow(rt);
  auto* card = FindWidget("Card")->AddComponent<test::Recorder>();
  row.view->SetHorizontalNormalizedPosition(0);  // the card sits 1000 units right of the view
  rt.Frame();
  Vec2 c;
  ASSERT_TRUE(WidgetCenter("Card", c));
  EXPECT_GT(c.x, 1000);
  // The card's centre is at 640 + 1000 x 2/3, about 1307 pixels, beyond the 1280-pixel screen. Its
  // left edge is at 1240, so a tap held to x 1279 still falls within the card's own rectangle but
  // outside the view, which ends at about 973.
  TapScreen(rt, {std::min(c.x, 1279.0f), c.y});
  EXPECT_TRUE(card->events.empty());
}

}  // namespace
}  // namespace rl::ui
