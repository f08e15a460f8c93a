// The rest of the level screen: desktop keys and the wheel, the rolling credits, the level
// pictures served by their resource path.
#include <ostream>
#include <SDL_keycode.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/levels/ui_auto_scroll_controller.h"
#include "game/shell/scene_loader.h"
#include "game/widgets/ui_popup_manager.h"
#include "tests/levels/level_menu_fixture.h"

namespace rl::testing {
namespace {

struct StepCase {
  const char* name;
  size_t from;
  int key;       // 0: the wheel
  Vec2 wheel;
  size_t to;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class LevelMenuStepTest : public LevelMenuTest, public ::testing::WithParamInterface<StepCase> {};

// Left/Right and the wheel move one card through the focus routine (eased, never resting
// between cards) and stop at the ends.
TEST_P(LevelMenuStepTest, StepsOneCard) {
  const StepCase& c = GetParam();
  Open({0, 0, 0, 0});
  carousel->FocusOnViewItem(Card(c.from), false);
  if (c.key) {
    Input::PressKey(c.key);
  } else {
    Input::ScrollWheel(c.wheel);
  }
  rt.Frame();
  if (c.key) Input::ReleaseKey(c.key);
  EXPECT_EQ(carousel->isAnimating(), c.to != c.from);
  RunToRest();
  EXPECT_EQ(carousel->FocusedItem(), Card(c.to));
  EXPECT_NEAR(Position(), c.to / 3.0f, 0.0003f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelMenuStepTest,
    ::testing::Values(StepCase{"Right", 1, SDLK_RIGHT, {}, 2}, StepCase{"Left", 1, SDLK_LEFT, {}, 0},
                      StepCase{"LeftAtTheStart", 0, SDLK_LEFT, {}, 0},
                      StepCase{"RightAtTheEnd", 3, SDLK_RIGHT, {}, 3},
                      StepCase{"WheelDown", 1, 0, {0, -1}, 2}, StepCase{"WheelUp", 2, 0, {0, 1}, 1},
                      StepCase{"WheelRight", 0, 0, {1, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A popup over the screen: the wheel (which no key focus takes) leaves the row behind it.
TEST_F(LevelMenuTest, UnderAPopupTheWheelMovesNothing) {
  Open({0, 0, 0, 0});
  carousel->FocusOnViewItem(Card(1), false);
  UIPopupManager::Instance()->ShowMoneyWarningPopup(5);
  rt.Seconds(1);
  Input::ScrollWheel({0, -1});
  rt.Frame();
  RunToRest();
  EXPECT_EQ(carousel->FocusedItem(), Card(1));
}

// Enter presses the play button through the button base: at rest on an owned level it goes
// on to the garage; while that load runs, a second Enter does nothing.
TEST_F(LevelMenuTest, EnterPressesPlayThroughTheButtonBase) {
  Open({0, 0});
  rt.scenes().Register("GarageMenu", [](Scene&) {});
  int clicks = 0;
  play->OnClickEvent.Subscribe([&](const PointerEventData&) { ++clicks; });
  Input::PressKey(SDLK_RETURN);
  rt.Frame();
  Input::ReleaseKey(SDLK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(SceneLoader::Instance()->InProgress()) << "Enter on an owned level did not go on";
  Input::PressKey(SDLK_KP_ENTER);
  rt.Frame();
  Input::ReleaseKey(SDLK_KP_ENTER);
  EXPECT_EQ(clicks, 1) << "Enter went through while a load ran";
}

// The credits start at the top, roll down at their speed in game time and start over.
TEST_F(LevelMenuTest, CreditsRollAndStartOver) {
  Open({0});
  auto* roll = World::Get().FindObjectOfType<UIAutoScrollController>();
  ASSERT_NE(roll, nullptr);
  ui::ScrollView& view = *roll->_scroll;
  roll->_speed = 0.25f;
  view.SetVerticalNormalizedPosition(1);
  rt.Seconds(1.0);
  EXPECT_NEAR(view.verticalNormalizedPosition(), 0.75f, 0.02f);
  rt.Seconds(3.05);
  EXPECT_GT(view.verticalNormalizedPosition(), 0.9f) << "the roll did not start over at the top";
  Time::SetTimeScale(0);
  const float paused = view.verticalNormalizedPosition();
  rt.Seconds(0.5);
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), paused);
  Time::SetTimeScale(1);
}

// A card loads its picture by the level's resource path; a level without one still shows
// its card, with the frame's colour where the picture would be.
TEST_F(LevelMenuTest, CardPicturesComeByTheirPath) {
  auto picture = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 200).data());
  Textures::Provide("Objects/Levels/l0", picture);
  Open({0, 0});
  EXPECT_EQ(Card(0)->_iconImage->texture, picture);
  EXPECT_EQ(Card(1)->_iconImage->texture, nullptr);
  EXPECT_TRUE(rt.log().Contains("no picture")) << "a missing picture went unreported";
  Textures::Provide("Objects/Levels/l0", nullptr);
}

}  // namespace
}  // namespace rl::testing
