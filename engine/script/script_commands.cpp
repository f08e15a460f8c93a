/*
 * Holds one process-wide registry of command factories, wait conditions, report fields and the
 * loading check. Every access goes through R(), which registers the engine's commands on first
 * use, so a later registration of the same word replaces the engine's. FindCommand, FindCondition
 * and ReportFields hand out pointers or references into the registry, not copies.
 */
#include "engine/script/script_commands.h"

#include <map>

#include "engine/core/time.h"

namespace rl::script {

void RegisterEngineCommands();  // engine_steps.cpp

namespace {

struct Registry {
  std::map<std::string, StepFactory> commands;
  std::vector<std::pair<std::string, ReportField>> fields;
  std::map<std::string, Condition> conditions;
  std::function<bool()> loading;
};

Registry& R() {
  static Registry registry;
  // The engine's own words are there before anyone looks one up or replaces one.
  static bool engineCommands = false;
  // The flag is set before the call because a RegisterCommand inside it enters R() again and would
  // otherwise start the registration over without end.
  if (!engineCommands) {
    engineCommands = true;
    RegisterEngineCommands();
  }
  return registry;
}

}  // namespace

void RegisterCommand(const std::string& word, StepFactory factory) {
  R().commands[word] = std::move(factory);
}

const StepFactory* FindCommand(const std::string& word) {
  auto& c = R().commands;
  auto it = c.find(word);
  return it == c.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandWords() {
  std::vector<std::string> words;
  for (auto& [w, f] : R().commands) words.push_back(w);
  return words;
}

void RegisterCondition(const std::string& name, Condition condition) {
  R().conditions[name] = std::move(condition);
}

const Condition* FindCondition(const std::string& name) {
  auto& c = R().conditions;
  auto it = c.find(name);
  return it == c.end() ? nullptr : &it->second;
}

std::vector<std::string> ConditionNames() {
  std::vector<std::string> names;
  for (auto& [n, c] : R().conditions) names.push_back(n);
  return names;
}

void RegisterReportField(const std::string& key, ReportField field) {
  // A linear search over a vector keeps registration order, which a map would lose; a replaced
  // field keeps its place.
  for (auto& [k, f] : R().fields)
    if (k == key) {
      f = std::move(field);
      return;
    }
  R().fields.emplace_back(key, std::move(field));
}

const std::vector<std::pair<std::string, ReportField>>& ReportFields() { return R().fields; }

void SetLoadingCheck(std::function<bool()> check) { R().loading = std::move(check); }
bool LoadingElsewhere() { return R().loading && R().loading(); }

double Now() { return Time::unscaledTime(); }

}  // namespace rl::script
