#pragma once
// A script read and checked in full before it plays: every line is a step made by its
// command (engine or game), so a mistake anywhere stops it with its file and line before the
// first tap. See the README for the format.
#include <memory>
#include <string>
#include <vector>

#include "engine/script/script_step.h"

namespace rl::script {

struct PlannedStep {
  int line = 0;
  std::string text;
  std::unique_ptr<ScriptStep> step;
};

struct InputScript {
  std::string name;  // the file, as given
  std::vector<PlannedStep> steps;
};

// Throw ScriptError ("file:line: what is wrong").
InputScript ParseInputScript(const std::string& text, const std::string& name);
InputScript LoadInputScript(const std::string& path);

}  // namespace rl::script
