/*
 * Turns script text into a list of steps: the first word of each line picks a registered factory,
 * which reads the rest. Nothing plays here, and commands must be registered before parsing.
 */
#include "engine/script/input_script.h"

#include <fstream>
#include <sstream>

#include "engine/script/script_commands.h"
#include "engine/script/script_words.h"

namespace rl::script {

InputScript ParseInputScript(const std::string& text, const std::string& name) {
  InputScript script;
  script.name = name;
  for (const ScriptLine& line : SplitScript(text, name)) {
    StepArgs args(line, name);
    const StepFactory* make = FindCommand(line.words[0]);
    if (!make) {
      std::string known;
      for (const std::string& w : CommandWords()) known += (known.empty() ? "" : ", ") + w;
      // Fail must not return, since `make` is called below.
      args.Fail("unknown command \"" + line.words[0] + "\"; known: " + known);
    }
    script.steps.push_back({line.number, line.text, (*make)(args)});
  }
  return script;
}

InputScript LoadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot read the script");
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a read that broke off after the file had opened, so a partial script is not parsed.
  if (in.bad()) throw ScriptError(path + ": cannot read the script");
  return ParseInputScript(text.str(), path);
}

}  // namespace rl::script
