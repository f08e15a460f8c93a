// Playing input scripts in the headless engine: fingers and keys reach the game through the
// real input queue and event system, waits count frames and seconds, and a step that cannot
// be done stops the script with its line, a failing report and a non-zero exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/script/script_commands.h"
#include "engine/script/script_runner.h"
#include "engine/script/widget_path.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/scroll_view.h"
#include "tests/ui/ui_test_util.h"

namespace rl::script {
namespace {

using ui::test::Panel;

// Frame numbers of the pointer notifications a widget gets.
class FrameRecorder : public ComponentT<FrameRecorder>,
                      public ui::IPointerDownHandler,
                      public ui::IPointerUpHandler,
                      public ui::IPointerClickHandler {
 public:
  // Each notification adds one entry, so a vector's size counts the events and the difference
  // between entries measures the frames between them.
  std::vector<int64_t> downs, ups, clicks;
  void OnPointerDown(const ui::PointerEventData&) override { downs.push_back(Time::frameCount()); }
  void OnPointerUp(const ui::PointerEventData&) override { ups.push_back(Time::frameCount()); }
  void OnPointerClick(const ui::PointerEventData&) override { clicks.push_back(Time::frameCount()); }
};

// Frames in which keys were seen.
class KeyWatch : public ComponentT<KeyWatch> {
 public:
  int backs = 0, rightHeld = 0, shiftedTabs = 0, plainTabs = 0, pluses = 0;
  void Update() override {
    // A bool adds 0 or 1 per frame. GetKey is true for as long as the key is down, so rightHeld
    // counts frames, while the GetKeyDown counters count presses.
    backs += Input::BackPressed();
    rightHeld += Input::GetKey(SDLK_RIGHT);
    // Shift is sampled in the same frame as Tab's key-down, so a modifier pressed a frame late
    // would be booked as a plain Tab.
    const bool shift = Input::GetKey(SDLK_LSHIFT);
    if (Input::GetKeyDown(SDLK_TAB)) ++(shift ? shiftedTabs : plainTabs);
    pluses += Input::GetKeyDown(SDLK_PLUS);
  }
};

// The app owns the runner as a module, so the returned reference must not outlive `rt`. The name
// "t.txt" is what error messages quote as the script's file.
ScriptRunner& Play(TestRuntime& rt, const std::string& text, bool quitWhenDone = false) {
  return *rt.app().AddModule(std::make_unique<ScriptRunner>(
      ParseInputScript(text, "t.txt"), ScriptRunner::Options{quitWhenDone, nullptr}));
}

// Frames until the script ends (at most `cap`).
int RunToEnd(TestRuntime& rt, ScriptRunner& runner, int cap = 3000) {
  // The cap turns a script that never ends into a return value of `cap` instead of a hung test. A
  // runner that has already finished gives 0.
  int frames = 0;
  while (!runner.finished() && frames < cap) {
    rt.Frame();
    ++frames;
  }
  return frames;
}

TEST(ScriptRunner, TapsAndHoldsReachWidgetsByTheirPaths) {
  TestRuntime rt;
  rt.NewScene();
  ui::Canvas& canvas = ui::CreateCanvas("Ui");
  auto* play = Panel(*canvas.gameObject(), "Play", {-300, 0}, {200, 100}).AddComponent<FrameRecorder>();
  auto* hold = Panel(*canvas.gameObject(), "Hold", {300, 0}, {200, 100}).AddComponent<FrameRecorder>();
  rt.Frame();

  // The two steps name their widgets differently, one by a path from the canvas and one by its
  // bare name; both forms must resolve.
  ScriptRunner& runner = Play(rt, "tap Ui/Play\nhold Hold 0.5s\n");
  RunToEnd(rt, runner);
  ASSERT_TRUE(runner.ok()) << runner.error();
  EXPECT_EQ(runner.stepsDone(), 2);
  EXPECT_EQ(play->clicks.size(), 1u);
  ASSERT_EQ(hold->downs.size(), 1u);
  ASSERT_EQ(hold->ups.size(), 1u);
  EXPECT_EQ(hold->ups[0] - hold->downs[0], 30) << "half a second at 60 frames a second";
  // The check passes if Play got no pointer-up at all; otherwise its first release has to come
  // before Hold is touched.
  EXPECT_TRUE(play->ups.empty() || play->ups[0] < hold->downs[0]) << "one step after the other";
}

TEST(ScriptRunner, AStepThatCannotBeDoneStopsTheScriptWithItsLine) {
  TestRuntime rt;
  rt.NewScene();
  ui::Canvas& canvas = ui::CreateCanvas("Ui");
  auto* play = Panel(*canvas.gameObject(), "Play", {0, 0}, {200, 100}).AddComponent<FrameRecorder>();
  rt.Frame();

  ScriptRunner& runner = Play(rt, "wait 2f\ntap Ui/Missing\ntap Ui/Play\n", /*quitWhenDone=*/true);
  RunToEnd(rt, runner);
  ASSERT_TRUE(runner.finished());
  EXPECT_FALSE(runner.ok());
  EXPECT_EQ(runner.error(), "t.txt:2: tap Ui/Missing: no widget is shown at \"Ui/Missing\"");
  EXPECT_EQ(runner.stepsDone(), 1);
  // These extra frames give a runner that wrongly carried on the time to play the third step's
  // tap.
  rt.Frames(5);
  EXPECT_TRUE(play->clicks.empty()) << "nothing after the failed step plays";
  EXPECT_TRUE(rt.app().quitRequested());
  EXPECT_EQ(rt.app().exitCode(), 1);
  const auto report = runner.Report();
  EXPECT_EQ(report["ok"], false);
  EXPECT_EQ(report["line"], 2);
  EXPECT_EQ(report["steps"], 3);
  EXPECT_EQ(report["stepsDone"], 1);
  EXPECT_EQ(report["scene"], "Test");
}

TEST(ScriptRunner, WaitsCountFramesAndSecondsAndTimeOutLoudly) {
  struct Case {
    std::string script;
    bool ok;
    int frames;             // frames the whole script took
    std::string errorPart;  // for failures
  };
  // A widget counts as shown once it is active and stood still for a frame.
  const std::vector<Case> cases = {
      {"wait 30f", true, 31, ""},
      {"wait 0.5s", true, 31, ""},
      {"wait shown Later within 2s", true, 21, ""},       // shown at frame 20, still at 21
      {"wait shown Growing", true, 41, ""},               // grows until frame 40
      {"wait hidden Now", true, 20, ""},                  // hidden at frame 20
      {"wait until laterShown", true, 20, ""},            // a condition a game registered
      {"wait shown Never within 10f", false, 11, "t.txt:1: wait shown Never within 10f: widget \"Never\" was not shown and still within 10 frames"},
      {"wait scene Elsewhere within 0.25s", false, 16, "scene \"Elsewhere\" was not active and settled (the active scene is \"Test\") within 0.25 s"},
  };
  // The lambda looks the widget up when the condition is checked, so one registration serves the
  // fresh runtime of every case. The second string is the condition's failure text.
  RegisterCondition("laterShown", {[] { return FindWidget("Later") != nullptr; }, "Later was not shown"});
  for (const Case& c : cases) {
    TestRuntime rt;
    rt.NewScene();
    ui::Canvas& canvas = ui::CreateCanvas("Ui");
    GameObject& later = Panel(*canvas.gameObject(), "Later", {0, 0}, {10, 10});
    later.SetActive(false);
    GameObject& now = Panel(*canvas.gameObject(), "Now", {0, 0}, {10, 10});
    GameObject& growing = Panel(*canvas.gameObject(), "Growing", {0, 0}, {100, 100});
    ScriptRunner& runner = Play(rt, c.script);
    int frames = 0;
    while (!runner.finished() && frames < 600) {
      // The scale goes from 1/40 before the first frame to 1 before the fortieth. Frame 40 is the
      // first at full size and frame 41 the first without a change, hence the expected 41.
      const float grown = std::min(frames + 1, 40) / 40.0f;  // a window popping up
      growing.transform().SetLocalScale({grown, grown, 1});
      rt.Frame();
      ++frames;
      // The switch falls between frames 19 and 20. Hiding and the registered condition are met in
      // frame 20, while `wait shown` needs one more still frame and ends at 21.
      if (frames == 19) {  // seen at the end of frame 20
        later.SetActive(true);
        now.SetActive(false);
      }
    }
    EXPECT_EQ(runner.ok(), c.ok) << c.script << ": " << runner.error();
    // A wait takes one frame more than its length: 30f and 0.5 s (30 frames) both give 31, the 10f
    // limit gives 11, and 0.25 s (15 frames) gives 16.
    EXPECT_EQ(frames, c.frames) << c.script;
    if (!c.ok) {
      EXPECT_NE(runner.error().find(c.errorPart), std::string::npos) << runner.error();
    }
  }
}

TEST(ScriptRunner, WaitSceneWaitsForTheLoadAndAnyFadeAfterIt) {
  TestRuntime rt;
  rt.NewScene("Menu");
  rt.scenes().Register("Level", [](Scene&) {});
  bool fading = true;
  SetLoadingCheck([&] { return fading; });
  ScriptRunner& runner = Play(rt, "wait scene Level");
  rt.scenes().LoadSceneAsync("Level");
  ASSERT_TRUE(rt.RunUntil([&] { return rt.scenes().GetActiveScene()->name() == "Level"; }, 60));
  // Level is already active here, so only the loading check can still hold the script back during
  // these ten frames.
  rt.Frames(10);
  EXPECT_FALSE(runner.finished()) << "the scene is up but its fade still runs";
  fading = false;
  rt.Frames(1);
  EXPECT_TRUE(runner.ok()) << runner.error();
  // The check captures the local `fading` by reference, so it has to be removed before this test
  // returns; a later call would read a dead variable.
  SetLoadingCheck(nullptr);
}

TEST(ScriptRunner, KeysArePressedOnceOrHeld) {
  TestRuntime rt;
  rt.NewScene();
  auto* keys = rt.world().CreateObject("Keys")->AddComponent<KeyWatch>();
  // The closing wait keeps frames running after the last press, so a key that was not let go, or
  // was pressed twice, would still show in the counters.
  ScriptRunner& runner =
      Play(rt, "press Escape\npress Right 0.5s\npress Shift+Tab\npress Tab\npress +\nwait 10f");
  RunToEnd(rt, runner);
  ASSERT_TRUE(runner.ok()) << runner.error();
  EXPECT_EQ(keys->backs, 1);
  EXPECT_EQ(keys->rightHeld, 30);
  // A chord holds its modifier in the key's own frame and lets go of it afterwards.
  EXPECT_EQ(keys->shiftedTabs, 1);
  // This Tab follows Shift+Tab, so a Shift that stayed down would move it to the other counter and
  // give 2 and 0 instead of 1 and 1.
  EXPECT_EQ(keys->plainTabs, 1);
  EXPECT_EQ(keys->pluses, 1) << "a lone + is a key, not a chord";
}

TEST(ScriptRunner, ADragPlacesAndAFlingCarriesOn) {
  for (bool fling : {false, true}) {
    TestRuntime rt;
    rt.NewScene();
    ui::Canvas& canvas = ui::CreateCanvas("Ui");
    GameObject& scroll = Panel(*canvas.gameObject(), "Scroll", {0, 0}, {1000, 300});
    // The content is 3000 units wide in a 1000 unit view and hangs from the left edge, so x can
    // run from 0 to -2000. A pull of 300 units stays well away from either end.
    GameObject& content = ui::CreateUiObject(scroll, "Content", {0, 0.5f}, {0, 0}, {3000, 300});
    ui::RectOf(content).pivot = {0, 0.5f};
    auto* view = scroll.AddComponent<ui::ScrollView>();
    view->content = &ui::RectOf(content);
    rt.Frame();
    // Both rounds use the same path and duration, so the release is the only thing that can make
    // their results differ.
    ScriptRunner& runner = Play(rt, std::string(fling ? "fling" : "drag") + " 900 360 to 700 360 0.1s");
    RunToEnd(rt, runner);
    ASSERT_TRUE(runner.ok()) << runner.error();
    const float released = ui::RectOf(content).anchoredPosition.x;
    EXPECT_LT(released, -200) << "the row followed the finger (200 px = 300 units)";
    rt.Frames(60);
    // The content moves towards negative x, so a positive value means it went on in the direction
    // of the finger during the 60 frames after the release.
    const float coasted = released - ui::RectOf(content).anchoredPosition.x;
    if (fling) {
      EXPECT_GT(coasted, 100) << "a fling lets go on the move";
    } else {
      EXPECT_LT(coasted, 5) << "a drag lets go where it stopped";
    }
  }
}

TEST(ScriptRunner, ScreenshotsAndGameFieldsGoIntoTheReport) {
  TestRuntime rt;
  rt.NewScene();
  ui::Canvas& canvas = ui::CreateCanvas("Ui");
  Panel(*canvas.gameObject(), "Box", {0, 0}, {400, 200}, Color{1, 0, 0, 1});
  RegisterReportField("answer", [] { return nlohmann::json(42); });
  const std::string shot = rt.dataDir() + "shot.png";
  ScriptRunner& runner = Play(rt, "screenshot \"" + shot + "\"");
  RunToEnd(rt, runner);
  ASSERT_TRUE(runner.ok()) << runner.error();
  std::ifstream png(shot, std::ios::binary);
  // A PNG file starts with a non-letter byte followed by "PNG", so the comparison skips the first
  // one. If the file was not written, the array stays zero and the check fails.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // A registered field sits at the top level of the report, next to the runner's own entries such
  // as "ok".
  EXPECT_EQ(runner.Report()["answer"], 42);
  EXPECT_EQ(runner.Report()["ok"], true);
}

}  // namespace
}  // namespace rl::script
