/*
 * Adds the driving step, two run conditions, a report field and a loading check to the script
 * engine. RegisterGameScriptCommands hands over callbacks that look up the current run when they
 * are called, so they hold no run from one scene to the next. The driving step does keep state
 * between ticks: it waits for a run in play, attaches a pilot to it, then polls for its goal until
 * the time limit.
 */
#include "game/scenes/game_script_commands.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "game/catalogue/inventory_service.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/shell/scene_loader.h"
#include "game/vehicle/car_controller.h"

namespace rl {
namespace {

using script::Duration;
using script::StepResult;

// `autopilot`: drives until the run ends. `autopilot until empty`: until the tank is dry,
// then hands the pedals back. `autopilot for 10s`: for that long. Fails when no run starts
// being played, when the run goes away unfinished (the scene changed) or when it takes
// longer than `within` (10 minutes unless given).
class AutopilotStep : public script::ScriptStep {
 public:
  enum class Until { End, Empty, Time };
  AutopilotStep(Until until, Duration length, Duration within)
      : until_(until), length_(length), within_(within) {}

  StepResult Tick() override {
    if (!started_) {
      started_ = true;
      start_ = script::Now();
    } else {
      // The first tick counts as frame zero, so frames_ holds the ticks since the start or, later,
      // since the pilot was attached.
      ++frames_;
    }
    if (!run_) {
      // An empty run_ means one of two things, told apart by attached_: no run has been found yet,
      // or the one being driven is gone.
      if (attached_) return StepResult::Fail("the run went away before it ended");
      // Testing run_ inside the loop keeps the first match.
      for (GameplayController* c : World::Get().FindObjectsOfType<GameplayController>())
        if (!run_ && c->car() && !c->result() && GameplayController::State == GameplayState::Play) run_ = c;
      if (!run_) return OutOfTime("no run was being played");
      pilot_ = autopilot_session::Attach(*run_);
      attached_ = true;
      // Both clocks restart here, so waiting for a run uses up no driving time: with a 10 s limit,
      // nearly 10 s may pass before the run is found and 10 s more after it.
      start_ = script::Now();
      frames_ = 0;
      return StepResult::Running();
    }
    bool done = false;
    switch (until_) {
      case Until::End: done = run_->result().has_value(); break;
      case Until::Empty: done = run_->car() && run_->car()->FuelLevel() <= 0; break;
      case Until::Time:
        // The 1e-9 absorbs rounding in the clock difference, so a 10 s drive that reads
        // 9.9999999999 s does not last one more tick.
        done = length_.inFrames ? frames_ >= length_.frames : script::Now() - start_ >= length_.seconds - 1e-9;
        break;
    }
    if (done) {
      // At the end of the run the pilot stays attached; the other two goals stop in mid-run and
      // have to remove it.
      if (until_ != Until::End) Abort();
      return StepResult::Done();
    }
    // The limit is checked after the goal, so a goal met on the very tick the time expires still
    // counts as done.
    return OutOfTime(until_ == Until::Empty ? "the tank did not run dry" : "the run did not end");
  }

  // Does nothing when no pilot is attached, and clearing the reference makes a second call
  // harmless.
  void Abort() override {
    if (pilot_) Destroy(pilot_.get());
    pilot_.reset();
  }

 private:
  StepResult OutOfTime(const std::string& what) {
    const bool out = within_.inFrames ? frames_ >= within_.frames
                                      : script::Now() - start_ >= within_.seconds - 1e-9;
    if (!out) return StepResult::Running();
    return StepResult::Fail(what + " within " +
                            (within_.inFrames ? std::to_string(within_.frames) + " frames"
                                              : fmt::format("{:g} s", within_.seconds)));
  }

  Until until_;
  Duration length_, within_;
  bool started_ = false, attached_ = false;
  double start_ = 0;
  int frames_ = 0;
  Ref<GameplayController> run_;
  Ref<GameObject> pilot_;
};

}  // namespace

void RegisterGameScriptCommands() {
  script::RegisterCommand("autopilot", [](script::StepArgs& a) {
    AutopilotStep::Until until = AutopilotStep::Until::End;
    Duration length;
    if (a.Accept("until")) {
      // Words are taken in order: the goal comes first, and `within` is looked for only after it.
      // `until end` spells out the default.
      if (a.Accept("empty")) until = AutopilotStep::Until::Empty;
      else a.Expect("end");
    } else if (a.Accept("for")) {
      until = AutopilotStep::Until::Time;
      length = a.ReadDuration("how long to drive");
    }
    Duration within{600, 0, false};
    if (a.Accept("within")) within = a.ReadDuration("the time to drive at most");
    a.End();
    return std::make_unique<AutopilotStep>(until, length, within);
  });
  // The run being played, if any.
  auto playing = []() -> GameplayController* {
    // Skipping runs without a car lets the "empty" condition read the fuel level without a check
    // of its own.
    for (GameplayController* c : World::Get().FindObjectsOfType<GameplayController>())
      if (c->car() && !c->result()) return c;
    return nullptr;
  };
  script::RegisterCondition("empty", {[playing] {
                                        GameplayController* run = playing();
                                        return run && run->car()->FuelLevel() <= 0;
                                      },
                                      "the tank of a run being played was not dry"});
  script::RegisterCondition("finished", {[] {
                                           // playing() passes over runs that have a result, so
                                           // this condition does its own search.
                                           for (GameplayController* c :
                                                World::Get().FindObjectsOfType<GameplayController>())
                                             if (c->result()) return true;
                                           return false;
                                         },
                                         "no run had ended"});
  script::RegisterReportField("balance", [] {
    return nlohmann::json(InventoryService::Instance()->GetCurrencyBalance("Coin"));
  });
  // Exists() is asked first, so Instance() is reached only when there is a loader.
  script::SetLoadingCheck([] { return SceneLoader::Exists() && SceneLoader::Instance()->InProgress(); });
}

}  // namespace rl
