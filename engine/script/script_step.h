#pragma once
// One step of an input script. The runner calls Tick at the end of every frame from the
// step's first frame on, until it answers Done or Failed; input it queues is seen by the game
// in the next frame, as a player's would be.
#include <string>

namespace rl::script {

struct StepResult {
  enum class State { Running, Done, Failed };
  State state = State::Running;
  std::string error;

  static StepResult Running() { return {}; }
  static StepResult Done() { return {State::Done, {}}; }
  static StepResult Fail(std::string why) { return {State::Failed, std::move(why)}; }
};

class ScriptStep {
 public:
  virtual ~ScriptStep() = default;
  virtual StepResult Tick() = 0;
  // The script stopped while this step ran (a failure elsewhere, the game quit): let go of
  // whatever it holds, so no finger or key stays down.
  virtual void Abort() {}
};

}  // namespace rl::script
