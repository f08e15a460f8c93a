#pragma once
// Whole-game runs from an input script, for the end-to-end tests. Each run gets a fresh
// temporary data folder; when the game has quit, what it saved is read back from the store.
//
//   ScriptPlay play = PlayScript("wait scene LevelMenu within 15s\ntap PlayButton\n...");
//   EXPECT_EQ(play.exitCode, 0) << play.output;
//   EXPECT_EQ(play.balance(), play.report["balance"]);
//
// PlayScript boots the real game in this process (headless, fixed 1/60 s frames, so the
// sanitizers see it); PlayScriptInBinary runs `ridgeline --headless --input` itself, command
// line, exit code and JSON line included.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace rl::e2e {

struct ScriptPlay {
  int exitCode = -1;
  nlohmann::json report;            // the script's final JSON line; null if none came
  std::string inventory;            // the store's "Inventory" text after quitting
  int completedRuns = 0;            // the store's count of runs that reached a result
  std::vector<std::string> events;  // names of the analytics events logged, oldest first
  std::string output;               // the log (and, from the binary, its standard output)

  // The coin balance in the saved record (-1 when there is no record or no coin entry).
  int64_t balance() const;
  int Count(const std::string& event) const;
};

// Script lines the flows share: one run of the first level from the garage, driven by the
// autopilot, and back to the garage at its end.
extern const char* const kMeadowRunFromTheGarage;

ScriptPlay PlayScript(const std::string& script, int64_t maxFrames = 60 * 60 * 30);
ScriptPlay PlayScriptInBinary(const std::string& script, const std::vector<std::string>& args = {});

}  // namespace rl::e2e
