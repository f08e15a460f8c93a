#pragma once
// The words a script may start a line with, the conditions it may wait for, and what the
// end-of-script report carries.
// The engine registers its own (tap, hold, touch, drag, fling, press, wait, screenshot);
// a game adds commands and report fields of its own at start-up, so the engine needs to
// know nothing about the game it plays.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/script_step.h"
#include "engine/script/script_words.h"

namespace rl::script {

// Reads the rest of the line (throwing ScriptError through StepArgs on a mistake) and makes
// the step; called when the script is loaded, before anything plays.
using StepFactory = std::function<std::unique_ptr<ScriptStep>(StepArgs&)>;
using ReportField = std::function<nlohmann::json()>;

// A later registration of the same word replaces the earlier one.
void RegisterCommand(const std::string& word, StepFactory factory);
const StepFactory* FindCommand(const std::string& word);
std::vector<std::string> CommandWords();

// Extra fields of the final JSON line, in registration order (the same key replaces).
void RegisterReportField(const std::string& key, ReportField field);
const std::vector<std::pair<std::string, ReportField>>& ReportFields();

// Named conditions for "wait until NAME": what the game can tell that the engine cannot (the
// tank is dry, say). `description` completes "... within 10 s" when a wait times out.
struct Condition {
  std::function<bool()> holds;
  std::string description;  // "the tank was not empty"
};
void RegisterCondition(const std::string& name, Condition condition);
const Condition* FindCondition(const std::string& name);
std::vector<std::string> ConditionNames();

// Whether a change of scene is still under way beyond the scene manager's own loading (a
// game's fade, say). "wait scene" waits for it to end; by default nothing is.
void SetLoadingCheck(std::function<bool()> check);
bool LoadingElsewhere();

// Seconds of unscaled time: real time in a window, fixed frame times when headless.
double Now();

}  // namespace rl::script
