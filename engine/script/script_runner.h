#pragma once
// Plays an input script inside the running application, one frame at a time: at the end of
// every frame the current step is ticked, and steps that finish start the next at once. It
// works the same headless (fixed frame times, as fast as the machine allows) and in a window
// (real time). When the script ends, or a step fails (a widget missing, a wait timed out), it
// logs why, writes one JSON line:
//   {"script":"meadow.txt","ok":true,"steps":9,"stepsDone":9,"scene":"Level_Meadow",
//    "frames":2712,"seconds":45.2, ...fields the game registered...}
// (on failure also "error" and "line"), and asks the application to quit, with exit code 1
// on failure.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "engine/app/engine_module.h"
#include "engine/script/input_script.h"

namespace rl::script {

class ScriptRunner : public EngineModule {
 public:
  struct Options {
    bool quitWhenDone = true;
    std::FILE* report = nullptr;  // where the JSON line goes; none when null
  };
  ScriptRunner(InputScript script, Options options);
  ~ScriptRunner() override;

  void EndFrame() override;

  bool finished() const { return finished_; }
  bool ok() const { return finished_ && error_.empty(); }
  const std::string& error() const { return error_; }
  int stepsDone() const { return done_; }
  int stepCount() const { return static_cast<int>(script_.steps.size()); }
  // The game stopped before the script's end (window closed, frame limit): that is a failure.
  void Stop(const std::string& why);
  nlohmann::ordered_json Report() const;

 private:
  void Finish(std::string error, int line);

  InputScript script_;
  Options options_;
  size_t current_ = 0;
  int done_ = 0;
  bool finished_ = false;
  std::string error_;
  int error_line_ = 0;
};

}  // namespace rl::script
