// The keyboard's focus: which widgets it reaches, the order Tab and the arrows take, what
// Enter, Space, Escape and Back press, which layer takes the keys, and that a key it acts on
// reaches nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

using test::Panel;
using test::Recorder;

// What the screen's own key handling (a component's Update) still hears.
class KeyHeard : public ComponentT<KeyHeard> {
 public:
  std::vector<KeyCode> keys;
  void Update() override {
    // Shift is not in this list, so a Shift+Tab that got through would be recorded as a plain Tab.
    for (KeyCode k : {SDLK_TAB, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_RETURN,
                      SDLK_KP_ENTER, SDLK_SPACE, SDLK_ESCAPE, SDLK_AC_BACK})
      if (Input::GetKeyDown(k)) keys.push_back(k);
  }
};

// One key down and up, a frame each; "Shift+Tab" holds Shift with it.
void Press(TestRuntime& rt, KeyCode key, bool shift = false) {
  // Shift goes down before the key and comes up after it, so the frame that sees the key also sees
  // Shift held.
  if (shift) Input::PressKey(SDLK_LSHIFT);
  Input::PressKey(key);
  rt.Frame();
  Input::ReleaseKey(key);
  if (shift) Input::ReleaseKey(SDLK_LSHIFT);
  // The frame after the release keeps two presses of the same key apart, as in Tab, Tab.
  rt.Frame();
}

// A focus that is held but not shown also reads as "(none)", so the tests compare what the player
// would see.
std::string Focused() {
  GameObject* go = KeyboardFocus::Current().focused();
  return go && KeyboardFocus::Current().shown() ? go->name() : "(none)";
}

// Adds the Recorder that Clicks reads without checking for it, so Clicks is meant for widgets made
// here.
GameObject& ButtonAt(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size = {200, 120}) {
  GameObject& go = Panel(parent, name, pos, size);
  go.AddComponent<Recorder>();
  return go;
}

int Clicks(GameObject& go) { return go.GetComponent<Recorder>()->Count("click"); }

// A screen with a button and a listener, and over it a modal popup on a dimming backdrop:
// Cancel on the left, Ok on the right.
struct PopupOverScreen {
  GameObject* screenButton;
  KeyHeard* heard;
  GameObject* popup;
  FocusScope* scope;
  GameObject* ok;
  GameObject* cancel;

  // Starts a new scene and ends with a frame, so the popup is already up when the first key
  // arrives.
  explicit PopupOverScreen(TestRuntime& rt) {
    rt.NewScene();
    Canvas& screen = CreateCanvas("Screen");
    screen.gameObject()->AddComponent<FocusScope>();
    screenButton = &ButtonAt(*screen.gameObject(), "ScreenButton", {0, 0}, {1600, 900});
    heard = screen.gameObject()->AddComponent<KeyHeard>();
    Canvas& layer = CreateCanvas("PopupLayer", 10);
    // At 2/3 pixel per unit this covers the whole 1280x720 screen, so a tap in the far corner
    // lands here and not on the screen's button.
    Panel(*layer.gameObject(), "Backdrop", {0, 0}, {1920, 1080}, {0, 0, 0, 0.5f});
    popup = &Panel(*layer.gameObject(), "Popup", {0, 0}, {900, 500});
    cancel = &ButtonAt(*popup, "Cancel", {-200, -120});
    ok = &ButtonAt(*popup, "Ok", {200, -120});
    scope = popup->AddComponent<FocusScope>();
    scope->modal = true;
    // Enter presses submit while no focus is shown, and Tab starts there too; Escape and Back
    // press cancel.
    scope->submit = ok;
    scope->cancel = cancel;
    rt.Frame();
  }
};

TEST(KeyboardFocus, AWindowsKeysPressItsButtonsAndNothingBeneathHearsThem) {
  struct Step {
    KeyCode key;
    bool shift = false;
  };
  struct Case {
    const char* name;
    std::vector<Step> keys;
    int ok, cancel;
  };
  // The first Tab or arrow is spent on showing the focus on Ok. Down, Left, Return therefore ends
  // on Cancel: Down shows Ok, Left moves, Return presses. With two buttons, Tab from Ok wraps to
  // Cancel and Shift+Tab steps back to it, so both give the same answer.
  const std::vector<Case> cases = {
      {"Enter presses the primary button", {{SDLK_RETURN}}, 1, 0},
      {"keypad Enter too", {{SDLK_KP_ENTER}}, 1, 0},
      {"Escape presses the dismissing one", {{SDLK_ESCAPE}}, 0, 1},
      {"the phone's Back too", {{SDLK_AC_BACK}}, 0, 1},
      {"Space with no focus shown presses nothing", {{SDLK_SPACE}}, 0, 0},
      {"the first Tab shows the focus on the primary button", {{SDLK_TAB}, {SDLK_RETURN}}, 1, 0},
      {"Tab again wraps round to Cancel", {{SDLK_TAB}, {SDLK_TAB}, {SDLK_RETURN}}, 0, 1},
      {"Shift+Tab goes back", {{SDLK_TAB}, {SDLK_TAB, true}, {SDLK_SPACE}}, 0, 1},
      {"Left goes to the button on the left", {{SDLK_TAB}, {SDLK_LEFT}, {SDLK_SPACE}}, 0, 1},
      {"Right at the right edge stays", {{SDLK_TAB}, {SDLK_RIGHT}, {SDLK_SPACE}}, 1, 0},
      {"Enter presses the focused button, not the primary",
       {{SDLK_DOWN}, {SDLK_LEFT}, {SDLK_RETURN}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime and popup for each case keep the clicks, heard keys and shown focus of one
    // from counting in the next.
    TestRuntime rt;
    PopupOverScreen ui(rt);
    for (const Step& s : c.keys) Press(rt, s.key, s.shift);
    EXPECT_EQ(Clicks(*ui.ok), c.ok);
    EXPECT_EQ(Clicks(*ui.cancel), c.cancel);
    EXPECT_EQ(Clicks(*ui.screenButton), 0);
    EXPECT_TRUE(ui.heard->keys.empty()) << "the screen beneath heard " << ui.heard->keys.size()
                                        << " key(s) through a modal popup";
  }
}

TEST(KeyboardFocus, ALayerThatRefusesKeysActsOnNoneAndAModalOneLetsNoneThrough) {
  TestRuntime rt;
  PopupOverScreen ui(rt);
  bool animating = true;
  // The flag is captured by reference, so changing animating later changes the answer without
  // setting the callback again.
  ui.scope->refusesKeys = [&] { return animating; };
  for (KeyCode k : {SDLK_RETURN, SDLK_ESCAPE, SDLK_TAB, SDLK_SPACE}) Press(rt, k);
  EXPECT_EQ(Clicks(*ui.ok) + Clicks(*ui.cancel), 0);
  EXPECT_TRUE(ui.heard->keys.empty());
  EXPECT_FALSE(KeyboardFocus::Current().shown());
  GameObject* ring = KeyboardFocus::Current().ring();
  // Passes both when there is no ring object and when there is one that is switched off.
  EXPECT_FALSE(ring && ring->activeInHierarchy()) << "no ring on a window that takes no keys";

  // Not modal: the keys it refuses go on to the screen's own handling.
  ui.scope->modal = false;
  // The layer still refuses keys here, as animating is still true; dropping modal alone lets
  // Escape through to the listener.
  Press(rt, SDLK_ESCAPE);
  EXPECT_EQ(ui.heard->keys, std::vector<KeyCode>{SDLK_ESCAPE});

  // Something else busy (a scene change) holds every layer the same way.
  animating = false;
  bool loading = true;
  KeyboardFocus::Current().SetBusyCheck([&] { return loading; });
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Clicks(*ui.ok), 0);
  loading = false;
  Press(rt, SDLK_RETURN);
  EXPECT_EQ(Clicks(*ui.ok), 1);
  // The check refers to the local variable loading, so it is taken off before that variable goes
  // out of scope.
  KeyboardFocus::Current().SetBusyCheck(nullptr);
}

TEST(KeyboardFocus, TabReadsRowByRowOverWhatATapCouldReach) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Screen");
  GameObject& root = *canvas.gameObject();
  root.AddComponent<FocusScope>();
  // Built out of order; B sits a little lower than A but in A's row.
  ButtonAt(root, "D", {300, -200});
  // The buttons are 120 high, so A spans 140 to 260 and B 120 to 240. The overlap makes them one
  // row, read left to right, although B is 20 lower.
  ButtonAt(root, "B", {300, 180});
  ButtonAt(root, "C", {-300, -200});
  ButtonAt(root, "A", {-300, 200});
  ButtonAt(root, "Hidden", {0, 0}).SetActive(false);
  GameObject& disabled = ButtonAt(root, "Disabled", {0, 300});
  disabled.AddComponent<Button>()->interactable = false;
  ButtonAt(root, "Covered", {0, -400});
  Panel(root, "Cover", {0, -400}, {300, 200});  // takes the touches over Covered
  // The canvas ends 960 units from its centre and this button starts at 2300, so no tap could
  // reach it.
  ButtonAt(root, "OffScreen", {2400, 0});
  GameObject& caption = Panel(ButtonAt(root, "Captioned", {0, 0}), "Caption", {0, 0}, {100, 50});
  (void)caption;  // a tap on the caption still reaches its button
  rt.Frame();

  std::vector<std::string> order;
  // Five widgets can be reached, so the sixth Tab shows the wrap from D back to A.
  for (int i = 0; i < 6; ++i) {
    Press(rt, SDLK_TAB);
    order.push_back(Focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "Captioned", "C", "D", "A"}));
  // From A, the first in order, going back wraps the other way to D.
  Press(rt, SDLK_TAB, true);
  EXPECT_EQ(Focused(), "D");
}

TEST(KeyboardFocus, ArrowsGoToTheNearestWidgetThatWayUnlessTheLayerKeepsThatAxis) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Screen");
  GameObject& root = *canvas.gameObject();
  auto* scope = root.AddComponent<FocusScope>();
  auto* heard = root.AddComponent<KeyHeard>();
  GameObject& a = ButtonAt(root, "A", {-400, 200});
  ButtonAt(root, "B", {400, 200});
  ButtonAt(root, "Near", {-300, -100});  // a little off A's column, but nearer than Below
  ButtonAt(root, "Below", {-400, -400});
  scope->first = &a;
  rt.Frame();

  struct Case {
    KeyCode key;
    const char* expected;
  };
  // Distance across the direction of travel weighs more than distance along it. Left from B picks
  // A, 800 units away in the same row, over Near, which is about 762 away but 300 below. Likewise
  // Right from A passes over Near, only 100 to the right but 300 down. Up from A and Down from
  // Below find nothing and stay.
  const std::vector<Case> moves = {{SDLK_DOWN, "A"},  // the first press only shows the focus
                                   {SDLK_RIGHT, "B"}, {SDLK_LEFT, "A"}, {SDLK_UP, "A"},
                                   {SDLK_DOWN, "Near"}, {SDLK_DOWN, "Below"}, {SDLK_DOWN, "Below"}};
  for (const Case& m : moves) {
    Press(rt, m.key);
    EXPECT_EQ(Focused(), m.expected) << "after key " << m.key;
  }
  EXPECT_TRUE(heard->keys.empty()) << "the keys that moved the focus are used up";

  // A carousel's Left and Right: the focus leaves them to the screen.
  scope->claimsLeftRight = true;
  Press(rt, SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Below");
  // The list was empty until now, so this one entry is the claimed Right, passed on instead of
  // being used up.
  EXPECT_EQ(heard->keys, std::vector<KeyCode>{SDLK_RIGHT});
}

TEST(KeyboardFocus, TheFocusFollowsTheTopLayerAndComesBackWhenItCloses) {
  TestRuntime rt;
  PopupOverScreen ui(rt);
  GameObject& layer = *ui.popup->parent();
  // With the popup's layer off, the screen's own scope is on top and takes the Tabs below.
  layer.SetActive(false);
  GameObject& screen = *ui.screenButton->parent();
  // Second stands above ScreenButton and so comes first in reading order; the second Tab reaches
  // ScreenButton. When the focus later returns to ScreenButton, that is a remembered place and not
  // the screen's starting one.
  ButtonAt(screen, "Second", {0, 470}, {200, 100});
  rt.Frame();
  Press(rt, SDLK_TAB);
  Press(rt, SDLK_TAB);
  ASSERT_EQ(Focused(), "ScreenButton");

  layer.SetActive(true);
  rt.Frame();
  EXPECT_EQ(Focused(), "Ok") << "an opened popup takes the focus to its primary button";
  Press(rt, SDLK_LEFT);
  EXPECT_EQ(Focused(), "Cancel");
  layer.SetActive(false);
  rt.Frame();
  EXPECT_EQ(Focused(), "ScreenButton") << "back where it was before the popup";

  // Cancel had the focus when the popup closed. Unlike the screen beneath, the reopened popup does
  // not resume there but starts on Ok.
  layer.SetActive(true);
  rt.Frame();
  EXPECT_EQ(Focused(), "Ok") << "a popup opened again starts on its primary button";
}

TEST(KeyboardFocus, TheRingSitsOnTheWidgetUntilAFingerTouches) {
  TestRuntime rt;
  PopupOverScreen ui(rt);
  Press(rt, SDLK_TAB);
  GameObject* ring = KeyboardFocus::Current().ring();
  ASSERT_TRUE(ring && ring->activeInHierarchy());
  // The ring's first child is what gets measured, as its rectangle is the one that surrounds the
  // button.
  const Rect around = RectOf(*ring->GetChild(0)).screenRect();
  const Rect ok = RectOf(*ui.ok).screenRect();
  EXPECT_LT(around.x, ok.x);
  EXPECT_LT(around.y, ok.y);
  EXPECT_GT(around.x + around.w, ok.x + ok.w);
  EXPECT_GT(around.y + around.h, ok.y + ok.h);
  EXPECT_LT(around.w, ok.w * 1.5f) << "a ring around the button, not the window";

  // The popup is 600 by 333 pixels in the middle of the screen, so this corner is well outside it.
  TapScreen(rt, {5, 5});  // on the backdrop: nothing pressed
  EXPECT_FALSE(ring->activeInHierarchy());
  EXPECT_FALSE(KeyboardFocus::Current().shown());
  Press(rt, SDLK_SPACE);
  EXPECT_EQ(Clicks(*ui.ok) + Clicks(*ui.cancel), 0) << "Space presses only a shown focus";
}

TEST(KeyboardFocus, LeftAndRightTurnAFocusedSlider) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Screen");
  canvas.gameObject()->AddComponent<FocusScope>();
  GameObject& row = Panel(*canvas.gameObject(), "Volume", {0, 0}, {600, 80});
  auto* slider = row.AddComponent<Slider>();
  slider->SetValue(0.5f);
  ButtonAt(*canvas.gameObject(), "Close", {0, 300});
  rt.Frame();
  // Close stands above the slider and comes first: this Down shows the focus there, and the next
  // one moves it to Volume.
  Press(rt, SDLK_DOWN);
  Press(rt, SDLK_DOWN);
  ASSERT_EQ(Focused(), "Volume");
  Press(rt, SDLK_RIGHT);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  Press(rt, SDLK_LEFT);
  // Each press turns the slider by 0.1, so one Right and two Lefts go 0.5, 0.6, 0.5, 0.4.
  Press(rt, SDLK_LEFT);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
  EXPECT_EQ(Focused(), "Volume") << "Left and Right belong to the slider";
  // The slider uses Left and Right, while Up still moves the focus.
  Press(rt, SDLK_UP);
  EXPECT_EQ(Focused(), "Close");
}

}  // namespace
}  // namespace rl::ui
