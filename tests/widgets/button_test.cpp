// The game's buttons: what a click does, and when it is swallowed (locked, or a scene load
// running), plus the two decorative tweens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app/platform.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"
#include "game/widgets/ui_flash_tween.h"
#include "game/widgets/ui_goto_scene_button.h"
#include "game/widgets/ui_goto_url_button.h"
#include "game/widgets/ui_rotation_tween.h"
#include "game/widgets/ui_simple_button.h"

namespace rl {
namespace {

// Counts its own action, to tell the event, the sound and the action apart.
struct CountingButton : ComponentT<CountingButton, UIBaseButton> {
  int actions = 0;

 protected:
  // Reached through OnPointerClick once the base class accepts the click, so it counts accepted
  // clicks and not attempts.
  void OnClick(const PointerEventData&) override { ++actions; }
};

// Puts one counting button into a fresh scene and gives each effect of a click its own measure:
// events for subscribers, actions for the override and Clicks() for the sound.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts how often the scene is built, which shows whether repeated taps started more than one
    // load.
    rt.scenes().Register("Target", [this](Scene&) { ++targetBuilt; });
    rt.NewScene("Menu");
    sound = SoundManager::Instance();
    // 800 samples at 8000 a second last 0.1 s. The clip has to be still playing when Clicks() is
    // read, so the tests read it with no frame run after the click.
    sound->_buttonClickSound = AudioClip::FromSamples("click", std::vector<float>(800, 0.1f), 1, 8000);
    button = World::Get().CreateObject("Button")->AddComponent<CountingButton>();
    button->OnClickEvent.Subscribe([this](const PointerEventData&) { ++events; });
    rt.Frame();
  }
  // Counts the sounds playing at this moment, not the clicks so far; a finished sound drops out of
  // the number.
  int Clicks() const { return sound->sfxSource()->playingOneShots(); }

  TestRuntime rt;
  SoundManager* sound = nullptr;
  // Borrowed from the scene, which takes the button with it when a load replaces the scene. After
  // a finished load this pointer must not be used.
  CountingButton* button = nullptr;
  int events = 0, targetBuilt = 0;
};

// One combination of the two gates and the expected outcome. In the rows below, accepted is true
// only when both locked and loading are false.
struct GateCase {
  // Doubles as the test name suffix, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* what;
  bool locked;
  bool loading;
  bool accepted;
};

// Printed into the test's listed name.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << (c.locked ? "locked" : "unlocked") << ", " << (c.loading ? "loading" : "idle");
}

// ButtonTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ButtonGateTest : public ButtonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ButtonGateTest, ClickIsAcceptedOnlyWhenUnlockedAndIdle) {
  const GateCase& c = GetParam();
  if (c.locked) button->Lock();
  if (c.loading) {
    SceneLoader::Instance()->LoadLevel("Target", false);
    // The load counts as in progress from the call itself, before a frame has run. Otherwise the
    // loading rows would click an idle button.
    ASSERT_TRUE(SceneLoader::Instance()->InProgress());
  }
  // Calls the handler directly, leaving touch input and hit testing out, so only the gates decide
  // the result.
  button->OnPointerClick(PointerEventData{});
  // A click takes effect as a whole or not at all: event, action and sound must all match the same
  // number.
  const int n = c.accepted ? 1 : 0;
  EXPECT_EQ(events, n) << c.what;
  EXPECT_EQ(button->actions, n) << c.what;
  EXPECT_EQ(Clicks(), n) << c.what << ": click sound";
}

INSTANTIATE_TEST_SUITE_P(Gates, ButtonGateTest,
                         ::testing::Values(GateCase{"idle", false, false, true},
                                           GateCase{"locked", true, false, false},
                                           GateCase{"loading", false, true, false},
                                           GateCase{"both", true, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ButtonTest, ClicksComeBackAfterTheLoadAndAfterUnlock) {
  SceneLoader::Instance()->LoadLevel("Target", false);
  rt.Frame();
  ASSERT_TRUE(SceneLoader::Instance()->InProgress());
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(button->actions, 0);
  EXPECT_EQ(events, 0);
  // The load must be over before the next button is made; otherwise it could land in the outgoing
  // scene and its click be swallowed.
  ASSERT_TRUE(rt.RunUntil([] { return !SceneLoader::Instance()->InProgress(); }, 600));

  // The button went with the old scene; a new one in the new scene works at once.
  auto* fresh = World::Get().CreateObject("Fresh")->AddComponent<CountingButton>();
  fresh->Lock();
  fresh->OnPointerClick(PointerEventData{});
  fresh->Unlock();
  fresh->OnPointerClick(PointerEventData{});
  // Of the two clicks the first met the lock, so a total of 1 shows both that the lock held and
  // that Unlock lifted it.
  EXPECT_EQ(fresh->actions, 1);
}

// Covers the path the other button tests skip, from a raw touch through the UI to OnPointerClick.
// It uses its own button on a canvas, since the fixture's has no layout rectangle of its own.
TEST_F(ButtonTest, ATouchOnTheWidgetReachesTheButtonThroughTheToolkit) {
  ui::Canvas& canvas = ui::CreateCanvas("Canvas");
  GameObject& go = ui::CreateUiObject(*canvas.gameObject(), "Tap", {0.5f, 0.5f}, {0, 0}, {300, 200});
  go.AddComponent<ui::Image>();
  auto* tap = go.AddComponent<CountingButton>();
  rt.Frame();
  const Vec2 centre{Platform::ScreenWidth() / 2.0f, Platform::ScreenHeight() / 2.0f};
  Input::TouchDown(1, centre);
  rt.Frame();
  Input::TouchUp(1, centre);
  rt.Frames(2);
  EXPECT_EQ(tap->actions, 1);
}

TEST_F(ButtonTest, SceneButtonLoadsOnceEvenWhenTappedTwice) {
  auto* go = World::Get().CreateObject("Go")->AddComponent<UIGotoSceneButton>();
  go->TargetScene = "Target";
  go->UseLoader = false;
  go->OnPointerClick(PointerEventData{});
  go->OnPointerClick(PointerEventData{});
  // The first click leaves the button locked, so the second is swallowed. The build count below
  // confirms that a single load came of the two.
  EXPECT_TRUE(go->_isLocked);
  ASSERT_TRUE(rt.RunUntil([] { return !SceneLoader::Instance()->InProgress(); }, 600));
  EXPECT_EQ(targetBuilt, 1);
}

TEST_F(ButtonTest, LinkButtonPrefersThePlatformLinkAndFallsBackToTheGeneralOne) {
  auto* link = World::Get().CreateObject("Link")->AddComponent<UIGotoUrlButton>();
  link->_url = "https://example.invalid/general";
  link->_urliOS = "https://example.invalid/ios";
  link->OnPointerClick(PointerEventData{});
  // With the Android link unset the general one is opened; the iOS link is set too but must not be
  // picked here.
  EXPECT_EQ(Platform::LastOpenedURL(), "https://example.invalid/general");
  link->_urlAndroid = "https://example.invalid/here";
  link->OnPointerClick(PointerEventData{});
  EXPECT_EQ(Platform::LastOpenedURL(), "https://example.invalid/here");
  link->_urlAndroid = "file:///etc/passwd";
  link->OnPointerClick(PointerEventData{});
  // The last opened address is still the one from the previous click. A refused platform link
  // therefore does not fall back to the general link either, since that would have ended in
  // "general".
  EXPECT_EQ(Platform::LastOpenedURL(), "https://example.invalid/here") << "a non-web link was opened";
}

TEST_F(ButtonTest, SimpleButtonActsThroughItsEventWithTheClickSound) {
  auto* simple = World::Get().CreateObject("Simple")->AddComponent<UISimpleButton>();
  int heard = 0;
  simple->OnClickEvent.Subscribe([&](const PointerEventData&) { ++heard; });
  simple->OnPointerClick(PointerEventData{});
  EXPECT_EQ(heard, 1);
  // The button adds no action of its own in this test, so the subscriber and the sound are the
  // whole effect.
  EXPECT_EQ(Clicks(), 1);
}

TEST(DecorTweenTest, SpinTurnsFiftyDegreesASecondAndRestsWhilePaused) {
  TestRuntime rt;
  rt.NewScene();
  auto* spin = World::Get().CreateObject("Spinner")->AddComponent<UIRotationTween>();
  rt.Frame();
  // Read after the first frame, so any turn made in that frame is left out of the difference.
  const float start = spin->transform().localRotation();
  rt.Frames(60);
  // Sixty frames make one second, hence 50 degrees. The second run of sixty at time scale 0 must
  // add nothing, so the difference stays at 50.
  EXPECT_NEAR(spin->transform().localRotation() - start, 50.0f, 0.01f);
  Time::SetTimeScale(0);
  rt.Frames(60);
  EXPECT_NEAR(spin->transform().localRotation() - start, 50.0f, 0.01f);
  // The time scale is program-wide and would stay at 0 for later tests. The EXPECT checks above do
  // not end the test on failure, so this line is still reached.
  Time::SetTimeScale(1);
}

// One round takes two seconds: grey at 1 s, white at 2 s. The check at 3 s finds grey again, which
// a flash that ran only once would not give.
TEST(DecorTweenTest, FlashGoesToThreeQuarterGreyAndBackForAsLongAsItLives) {
  TestRuntime rt;
  rt.NewScene();
  ui::Canvas& canvas = ui::CreateCanvas("Canvas");
  GameObject& go = ui::CreateUiObject(*canvas.gameObject(), "Badge");
  auto* image = go.AddComponent<ui::Image>();
  go.AddComponent<UIFlashTween>();
  rt.Frame();  // starts
  rt.Seconds(1.0);
  EXPECT_NEAR(image->color.r, 0.75f, 0.02f);
  EXPECT_NEAR(image->color.a, 1.0f, 1e-5f);
  rt.Seconds(1.0);
  EXPECT_NEAR(image->color.r, 1.0f, 0.02f);
  rt.Seconds(1.0);
  EXPECT_NEAR(image->color.g, 0.75f, 0.02f) << "the flash stopped after one round";

  // Without a layout rectangle it leaves a plain object alone: no second tween starts.
  const size_t running = World::Get().Tweens().Count();
  auto* plain = World::Get().CreateObject("Plain");
  plain->AddComponent<UIFlashTween>();
  rt.Frames(2);
  // Compared with the earlier count instead of 0, because the badge's own tween is still running.
  EXPECT_EQ(World::Get().Tweens().Count(), running);
}

}  // namespace
}  // namespace rl
