// The engine's own script commands: fingers on widgets and on the screen, keys, waits and
// screenshots. Every finger of a script is one id clear of real fingers and the pedal
// stand-ins, so a script and a player at the keyboard do not steal each other's touches.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/script/script_commands.h"
#include "engine/script/widget_path.h"

namespace rl::script {

namespace {

constexpr int kScriptFingerId = 80;
constexpr double kDefaultTimeout = 10;

// Counts a Duration from the moment it is started, in frames or in unscaled seconds.
class Stopwatch {
 public:
  // Must run before Reached means anything. The starting frame is not counted: one frame is
  // reached at the first Tick after Start.
  void Start() {
    start_ = Now();
    frames_ = 0;
  }
  void Tick() { ++frames_; }
  // The slack of 1e-9 lets rounding in the clock pass: 0.4999999995 s counts as 0.5 s.
  bool Reached(const Duration& d) const {
    return d.inFrames ? frames_ >= d.frames : Now() - start_ >= d.seconds - 1e-9;
  }
  double seconds() const { return Now() - start_; }
  int frames() const { return frames_; }

 private:
  double start_ = 0;
  int frames_ = 0;
};

std::string Describe(const Duration& d) {
  return d.inFrames ? std::to_string(d.frames) + " frames" : fmt::format("{:g} s", d.seconds);
}

// A finger down on a widget's centre or a screen point, held, then lifted.
class PressStep : public ScriptStep {
 public:
  PressStep(std::string widget, ScreenPoint point, Duration hold)
      : widget_(std::move(widget)), point_(point), hold_(hold) {}

  // Moves on at most one phase per call. With a hold of one frame the first call puts the finger
  // down, the second lifts it and the third reports Done, so the step never ends on the call that
  // lifts.
  StepResult Tick() override {
    switch (phase_) {
      case Phase::Idle:
        if (!widget_.empty()) {
          // Looked up when the step starts, not when the script is parsed, so the widget need only
          // exist by then. There is no waiting: a widget not shown at this moment fails the step.
          // The position is kept for the lift, even if the widget moves meanwhile.
          if (!WidgetCenter(widget_, pos_)) return StepResult::Fail("no widget is shown at \"" + widget_ + "\"");
        } else {
          pos_ = point_.Resolve();
        }
        Input::TouchDown(kScriptFingerId, pos_);
        clock_.Start();
        phase_ = Phase::Down;
        return StepResult::Running();
      case Phase::Down:
        clock_.Tick();
        if (!clock_.Reached(hold_)) return StepResult::Running();
        Input::TouchUp(kScriptFingerId, pos_);
        phase_ = Phase::Up;
        return StepResult::Running();
      case Phase::Up: return StepResult::Done();
    }
    return StepResult::Done();
  }
  void Abort() override {
    // Only in Down is there a finger to take back; before it none was placed, and after it the
    // finger is already lifted.
    if (phase_ == Phase::Down) Input::TouchCancel(kScriptFingerId);
  }

 private:
  enum class Phase { Idle, Down, Up };
  std::string widget_;
  ScreenPoint point_;
  Duration hold_;
  Vec2 pos_;
  Phase phase_ = Phase::Idle;
  Stopwatch clock_;
};

// Down at one point, even moves to another over the duration, then up. A drag holds still half
// a second before it lets go, so whatever it dragged stays where it was put; a fling lets go
// on the move, so a scroll view carries on with the finger's speed.
class DragStep : public ScriptStep {
 public:
  DragStep(ScreenPoint from, ScreenPoint to, Duration over, bool fling)
      : from_(from), to_(to), over_(over), fling_(fling) {}

  StepResult Tick() override {
    switch (phase_) {
      case Phase::Idle:
        // Both ends are resolved once, so the path stays a straight line between fixed points for
        // the whole drag.
        a_ = from_.Resolve();
        b_ = to_.Resolve();
        Input::TouchDown(kScriptFingerId, a_);
        clock_.Start();
        phase_ = Phase::Moving;
        return StepResult::Running();
      case Phase::Moving: {
        clock_.Tick();
        // The fraction of the way covered. Over 4 frames the calls after the touch give 0.25, 0.5,
        // 0.75 and 1; a zero duration gives 1 at once, which also avoids dividing by zero.
        double t = over_.inFrames ? (over_.frames > 0 ? double(clock_.frames()) / over_.frames : 1)
                                  : (over_.seconds > 0 ? clock_.seconds() / over_.seconds : 1);
        // A slow frame can overshoot: 0.5 s into a 0.4 s drag gives 1.25. Clamping makes the last
        // move land exactly on b_, where the finger is later lifted.
        t = std::clamp(t, 0.0, 1.0);
        Input::TouchMove(kScriptFingerId, Vec2::Lerp(a_, b_, static_cast<float>(t)));
        if (t >= 1) {
          // A fling skips the rest and lifts on the next call, straight after its last move.
          phase_ = fling_ ? Phase::Lifting : Phase::Still;
          still_.Start();
        }
        return StepResult::Running();
      }
      // No moves are sent while resting. When the half second is over, the fall-through lifts the
      // finger in the same call.
      case Phase::Still:
        still_.Tick();
        if (!still_.Reached(Duration{0.5, 0, false})) return StepResult::Running();
        phase_ = Phase::Lifting;
        [[fallthrough]];
      case Phase::Lifting:
        Input::TouchUp(kScriptFingerId, b_);
        phase_ = Phase::Up;
        return StepResult::Running();
      case Phase::Up: return StepResult::Done();
    }
    return StepResult::Done();
  }
  void Abort() override {
    // Idle and Up are the phases without a finger on the screen; in the other three it has to be
    // cancelled.
    if (phase_ != Phase::Idle && phase_ != Phase::Up) Input::TouchCancel(kScriptFingerId);
  }

 private:
  enum class Phase { Idle, Moving, Still, Lifting, Up };
  ScreenPoint from_, to_;
  Duration over_;
  bool fling_;
  Vec2 a_, b_;
  Phase phase_ = Phase::Idle;
  Stopwatch clock_, still_;
};

// A key, or a chord: the modifiers go down first and up last, all in the frame of the key
// itself, as fingers on a keyboard would.
class KeyStep : public ScriptStep {
 public:
  KeyStep(std::vector<SDL_Keycode> keys, Duration hold) : keys_(std::move(keys)), hold_(hold) {}
  StepResult Tick() override {
    switch (phase_) {
      case Phase::Idle:
        for (SDL_Keycode k : keys_) Input::PressKey(k);
        clock_.Start();
        phase_ = Phase::Down;
        return StepResult::Running();
      case Phase::Down:
        clock_.Tick();
        // As with a press, the hold is counted from the frame the keys went down, so a one-frame
        // hold releases them on the next call.
        if (!clock_.Reached(hold_)) return StepResult::Running();
        Release();
        phase_ = Phase::Up;
        return StepResult::Running();
      case Phase::Up: return StepResult::Done();
    }
    return StepResult::Done();
  }
  void Abort() override {
    if (phase_ == Phase::Down) Release();
  }

 private:
  // Walks the chord backwards: keys pressed as modifier, letter are released as letter, modifier.
  // Shared by the normal end and Abort, so both leave the keys in the same state.
  void Release() {
    for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) Input::ReleaseKey(*k);
  }
  enum class Phase { Idle, Down, Up };
  std::vector<SDL_Keycode> keys_;
  Duration hold_;
  Phase phase_ = Phase::Idle;
  Stopwatch clock_;
};

// The first call starts the clock and checks it at once, so a wait of zero ends there. A wait of 3
// frames ends on the fourth call.
class WaitStep : public ScriptStep {
 public:
  explicit WaitStep(Duration d) : d_(d) {}
  StepResult Tick() override {
    if (!started_) {
      started_ = true;
      clock_.Start();
    } else {
      clock_.Tick();
    }
    return clock_.Reached(d_) ? StepResult::Done() : StepResult::Running();
  }

 private:
  Duration d_;
  bool started_ = false;
  Stopwatch clock_;
};

// Waits for a condition, checked at the end of every frame; fails when the time runs out.
class WaitUntilStep : public ScriptStep {
 public:
  WaitUntilStep(std::function<bool()> holds, std::function<std::string()> whyNot, Duration within)
      : holds_(std::move(holds)), why_not_(std::move(whyNot)), within_(within) {}
  StepResult Tick() override {
    if (!started_) {
      started_ = true;
      clock_.Start();
    } else {
      clock_.Tick();
    }
    // The condition comes before the clock, so one that turns true on the very last frame still
    // passes, and a limit of zero still gets one check.
    if (holds_()) return StepResult::Done();
    // The reason is built only on failure and so describes that moment. It must read well before
    // the limit, as in: widget "X" was not hidden within 10 s.
    if (clock_.Reached(within_)) return StepResult::Fail(why_not_() + " within " + Describe(within_));
    return StepResult::Running();
  }

 private:
  std::function<bool()> holds_;
  std::function<std::string()> why_not_;
  Duration within_;
  bool started_ = false;
  Stopwatch clock_;
};

class ScreenshotStep : public ScriptStep {
 public:
  explicit ScreenshotStep(std::string path) : path_(std::move(path)) {}
  // Needs two calls: the first asks the renderer to keep a frame, the second writes it out. The
  // module is fetched anew each time, so a renderer that has gone in between fails the step
  // instead of leaving a dangling pointer.
  StepResult Tick() override {
    RenderModule* render = RenderModule::Current();
    if (!render) return StepResult::Fail("nothing is drawn, so there is no screenshot to take");
    if (!armed_) {
      // An accelerated renderer keeps no picture after presenting: keep the next frame.
      render->SetKeepFrame(true);
      armed_ = true;
      return StepResult::Running();
    }
    if (!render->SaveScreenshot(path_)) return StepResult::Fail("cannot write the screenshot \"" + path_ + "\"");
    return StepResult::Done();
  }

 private:
  std::string path_;
  bool armed_ = false;
};

// Reads the optional "within" clause, so it has to be called after the command's other arguments
// and before End.
Duration Within(StepArgs& a) {
  if (a.Accept("within")) return a.ReadDuration("the time to wait at most");
  return Duration{kDefaultTimeout, 0, false};
}

// The fields are seconds, frames and inFrames, so this is 1 frame and the seconds are ignored.
const Duration kOneFrame{0, 1, true};

std::string ActiveSceneName() {
  Scene* s = SceneManager::Get().GetActiveScene();
  return s ? s->name() : "";
}

}  // namespace

// Each factory reads its arguments in the order they are written, calls End and returns a step;
// input is touched only once that step is ticked. Lambdas kept by a step capture by value, because
// they outlive the factory call and its StepArgs.
void RegisterEngineCommands() {
  RegisterCommand("tap", [](StepArgs& a) {
    // A tap is a hold of one frame. The empty ScreenPoint is not used, since a widget path is
    // given.
    auto step = std::make_unique<PressStep>(a.Word("widget path"), ScreenPoint{}, kOneFrame);
    a.End();
    return step;
  });
  RegisterCommand("hold", [](StepArgs& a) {
    std::string widget = a.Word("widget path");
    Duration d = a.ReadDuration("how long to hold");
    a.End();
    return std::make_unique<PressStep>(widget, ScreenPoint{}, d);
  });
  RegisterCommand("touch", [](StepArgs& a) {
    ScreenPoint p = a.Point("screen position");
    Duration d = a.OptionalDuration().value_or(kOneFrame);
    a.End();
    // The empty widget path is what makes PressStep use the screen point.
    return std::make_unique<PressStep>("", p, d);
  });
  // Both commands share one factory body. `fling` is captured by value because the loop variable
  // is gone by the time a script is parsed.
  for (bool fling : {false, true}) {
    RegisterCommand(fling ? "fling" : "drag", [fling](StepArgs& a) {
      ScreenPoint from = a.Point("start position");
      a.Expect("to");
      ScreenPoint to = a.Point("end position");
      Duration over = a.OptionalDuration().value_or(Duration{fling ? 0.1 : 0.4, 0, false});
      a.End();
      return std::make_unique<DragStep>(from, to, over, fling);
    });
  }
  RegisterCommand("press", [](StepArgs& a) {
    std::vector<SDL_Keycode> keys = a.KeyChord();
    Duration d = a.OptionalDuration().value_or(kOneFrame);
    a.End();
    return std::make_unique<KeyStep>(std::move(keys), d);
  });
  // The return type is spelled out because the branches return different step types. The keywords
  // are tried first; whatever matches none of them is read as a duration.
  RegisterCommand("wait", [](StepArgs& a) -> std::unique_ptr<ScriptStep> {
    if (a.Accept("scene")) {
      std::string name = a.Word("scene name");
      Duration within = Within(a);
      a.End();
      return std::make_unique<WaitUntilStep>(
          [name] {
            // Being active is not enough: the step also waits until the scene manager is idle and
            // nothing is loading elsewhere.
            return ActiveSceneName() == name && !SceneManager::Get().Busy() && !LoadingElsewhere();
          },
          [name] {
            return "scene \"" + name + "\" was not active and settled (the active scene is \"" +
                   ActiveSceneName() + "\")";
          },
          within);
    }
    if (a.Accept("shown")) {
      std::string path = a.Word("widget path");
      Duration within = Within(a);
      a.End();
      // Shown and at rest: a window still popping up would take a tap somewhere else.
      auto last = std::make_shared<std::optional<WidgetPlace>>();
      return std::make_unique<WaitUntilStep>(
          [path, last] {
            WidgetPlace now;
            if (!FindWidgetPlace(path, now)) {
              last->reset();
              return false;
            }
            // Needs two checks in a row with the same place: for places A, B, B the results are
            // false, false, true. The first sighting never passes, and disappearing starts the
            // comparison over.
            const bool still = *last && **last == now;
            *last = now;
            return still;
          },
          [path] { return "widget \"" + path + "\" was not shown and still"; }, within);
    }
    if (a.Accept("hidden")) {
      std::string path = a.Word("widget path");
      Duration within = Within(a);
      a.End();
      // A path that finds no widget counts as hidden, so this can pass on its first check.
      return std::make_unique<WaitUntilStep>([path] { return FindWidget(path) == nullptr; },
                                             [path] { return "widget \"" + path + "\" was not hidden"; },
                                             within);
    }
    if (a.Accept("until")) {
      const std::string name = a.Word("condition name");
      // Looked up while parsing, so a condition must be registered before the script that names it
      // is read.
      const Condition* known = FindCondition(name);
      if (!known) {
        std::string names;
        for (const std::string& n : ConditionNames()) names += (names.empty() ? "" : ", ") + n;
        // Fail must not return: `known` is dereferenced below.
        a.Fail("unknown condition \"" + name + "\"; known: " + (names.empty() ? "none" : names));
      }
      Duration within = Within(a);
      a.End();
      // Copied so that the step does not depend on the registry's own entry.
      Condition c = *known;
      return std::make_unique<WaitUntilStep>(c.holds, [c] { return c.description; }, within);
    }
    Duration d = a.ReadDuration("what to wait for: a time, scene NAME, shown PATH, hidden PATH or until NAME");
    a.End();
    return std::make_unique<WaitStep>(d);
  });
  RegisterCommand("screenshot", [](StepArgs& a) {
    auto step = std::make_unique<ScreenshotStep>(a.Word("file name"));
    a.End();
    return step;
  });
}

}  // namespace rl::script
