/*
 * Drives the steps of a script from EndFrame and turns their outcome into a log line, an optional
 * JSON report and an exit code. Success, a failed step and Stop all end in Finish, which runs at
 * most once because EndFrame and Stop check finished_ first. current_ moves only when a step is
 * done, so after a failure it still points at the step to blame.
 */
#include "engine/script/script_runner.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/script/script_commands.h"

namespace rl::script {

ScriptRunner::ScriptRunner(InputScript script, Options options)
    : script_(std::move(script)), options_(options) {}

ScriptRunner::~ScriptRunner() {
  // Finish has already aborted the step of a failed script, so only an unfinished one needs it
  // here.
  if (!finished_ && current_ < script_.steps.size()) script_.steps[current_].step->Abort();
}

void ScriptRunner::EndFrame() {
  while (!finished_) {
    if (current_ >= script_.steps.size()) {
      Finish("", 0);
      return;
    }
    PlannedStep& s = script_.steps[current_];
    StepResult r = s.step->Tick();
    if (r.state == StepResult::State::Running) return;
    if (r.state == StepResult::State::Failed) {
      Finish(script_.name + ":" + std::to_string(s.line) + ": " + s.text + ": " + r.error, s.line);
      return;
    }
    ++done_;
    ++current_;
  }
}

void ScriptRunner::Stop(const std::string& why) {
  if (finished_) return;
  const int line = current_ < script_.steps.size() ? script_.steps[current_].line : 0;
  std::string where = script_.name;
  if (line) where += ":" + std::to_string(line) + ": " + script_.steps[current_].text;
  Finish(where + ": " + why, line);
}

void ScriptRunner::Finish(std::string error, int line) {
  // A step that reported the failure itself is aborted too; on success current_ is past the end.
  if (!error.empty() && current_ < script_.steps.size()) script_.steps[current_].step->Abort();
  finished_ = true;
  error_ = std::move(error);
  error_line_ = line;
  if (error_.empty())
    Log::Info("script {}: all {} steps done", script_.name, done_);
  else
    Log::Error("script failed: {}", error_);
  // Report() reads finished_, error_ and error_line_, so they must be set before this.
  if (options_.report) {
    std::fprintf(options_.report, "%s\n", Report().dump().c_str());
    std::fflush(options_.report);
  }
  if (options_.quitWhenDone)
    if (Application* app = Application::Current()) app->Quit(error_.empty() ? 0 : 1);
}

nlohmann::ordered_json ScriptRunner::Report() const {
  nlohmann::ordered_json j;
  j["script"] = script_.name;
  j["ok"] = ok();
  j["steps"] = stepCount();
  j["stepsDone"] = done_;
  Scene* active = SceneManager::Get().GetActiveScene();
  j["scene"] = active ? active->name() : "";
  j["frames"] = Time::frameCount();
  // Rounds to hundredths: 45.237 becomes 4523.7, then 4524, then 45.24.
  j["seconds"] = std::round(Now() * 100) / 100;
  for (const auto& [key, field] : ReportFields()) {
    try {
      j[key] = field();
    } catch (const std::exception& e) {
      // A field that throws becomes null, and the rest of the report is still written.
      j[key] = nullptr;
      Log::Error("script report: field \"{}\" failed: {}", key, e.what());
    }
  }
  if (!error_.empty()) {
    j["error"] = error_;
    j["line"] = error_line_;
  }
  return j;
}

}  // namespace rl::script
