// Input scripts through the real game: `ridgeline --input` boots, plays the steps, reports
// one JSON line and exits 0, or exits non-zero naming the step that could not be done; what
// the game saved is read back from the store afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

const char* kFirstRun = R"(# boot, the first level from the garage, the autopilot to the end
wait scene LevelMenu within 15s
tap PlayButton
wait scene GarageMenu
tap StartButton
wait scene Level_Meadow
autopilot
wait shown ResultWindow
)";

TEST(InputScriptTest, TheBinaryPlaysAScriptAndReportsWhatTheGameSaved) {
  const ScriptPlay play = PlayScriptInBinary(kFirstRun);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  ASSERT_TRUE(play.report.is_object()) << play.output;
  EXPECT_EQ(play.report["ok"], true);
  EXPECT_EQ(play.report["steps"], 7);
  EXPECT_EQ(play.report["stepsDone"], 7);
  EXPECT_EQ(play.report["scene"], "Level_Meadow");
  EXPECT_GT(play.balance(), 0);
  EXPECT_EQ(play.report["balance"], play.balance()) << "the report says what the store holds";
  EXPECT_EQ(play.completedRuns, 1);
  EXPECT_EQ(play.Count("ComleteLevelmeadow"), 1);
}

TEST(InputScriptTest, AScriptThatCannotGoOnExitsNonZeroNamingItsLine) {
  struct Case {
    std::string script;
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // a part of the output
    int line;             // in the JSON line; 0: no JSON line
  };
  const std::vector<Case> cases = {
      {"wait scene LevelMenu within 15s\n\ntap NoSuchButton\n", {}, 1,
       "script.txt:3: tap NoSuchButton: no widget is shown at \"NoSuchButton\"", 3},
      {"wait scene Nowhere within 1s\n", {}, 1,
       "script.txt:1: wait scene Nowhere within 1s: scene \"Nowhere\" was not active", 1},
      {"wait 1s\nfly away\n", {}, 2, "script.txt:2: unknown command \"fly\"", 0},
      {"wait scene LevelMenu within 15s\n", {"--frames", "30"}, 1,
       "script.txt:1: wait scene LevelMenu within 15s: the game stopped before the script ended", 1},
  };
  for (const Case& c : cases) {
    const ScriptPlay play = PlayScriptInBinary(c.script, c.args);
    EXPECT_EQ(play.exitCode, c.exitCode) << c.script << play.output;
    EXPECT_NE(play.output.find(c.message), std::string::npos) << c.script << play.output;
    if (c.line == 0) {
      EXPECT_TRUE(play.report.is_null()) << "a script with a mistake does not start";
    } else {
      ASSERT_TRUE(play.report.is_object()) << play.output;
      EXPECT_EQ(play.report["ok"], false);
      EXPECT_EQ(play.report["line"], c.line);
    }
  }
}

TEST(InputScriptTest, TheAutopilotStepDrivesTheRunBeingPlayed) {
  struct Case {
    std::string steps;  // after the first level has come up
    std::string error;  // "" when the script must succeed
  };
  const std::vector<Case> cases = {
      {"autopilot until empty\nwait until empty within 1f\n", ""},
      {"tap PauseButton\nwait shown PauseWindow/Panel/ExitButton\n"
       "tap PauseWindow/Panel/ExitButton\nwait scene GarageMenu\nautopilot within 1s\n",
       "script:10: autopilot within 1s: no run was being played within 1 s"},
  };
  for (const Case& c : cases) {
    const ScriptPlay play =
        PlayScript(
            "wait scene LevelMenu within 15s\ntap PlayButton\nwait scene GarageMenu\ntap StartButton\n"
            "wait scene Level_Meadow\n" + c.steps);
    EXPECT_EQ(play.exitCode, c.error.empty() ? 0 : 1) << c.steps << play.report.dump();
    EXPECT_EQ(play.report.value("error", ""), c.error) << c.steps;
  }
}

// Back pressed while Restart's fade runs used to continue the run being left: with its tank
// dry and its last moments of grace left, it ended before the new scene came up, and its
// result window paid it a second time. One run finished, one credit. (The car waits at the
// start for its tank to run dry, so no canister on the way can refill it.)
TEST(InputScriptTest, BackDuringTheRestartFadeLeavesOneCredit) {
  const ScriptPlay play = PlayScript(R"(
wait scene LevelMenu within 15s
tap PlayButton
wait scene GarageMenu
tap StartButton
wait scene Level_Meadow
wait until empty within 120s   # standing at the start, the tank runs dry
wait 2.8s                      # of the three seconds of grace an empty tank gets
tap PauseButton
wait shown PauseWindow/Panel/RestartButton
tap PauseWindow/Panel/RestartButton
wait 2f
press Escape                   # Back while the next scene loads behind the fade
wait scene Level_Meadow
autopilot
wait shown ResultWindow
)");
  ASSERT_EQ(play.exitCode, 0) << play.report.dump() << "\n" << play.output;
  EXPECT_EQ(play.report["stepsDone"], 15);
  EXPECT_EQ(play.completedRuns, 1);
  EXPECT_EQ(play.Count("ComleteLevelmeadow"), 1);
  size_t endings = 0;
  for (size_t at = play.output.find("run finished"); at != std::string::npos;
       at = play.output.find("run finished", at + 1))
    ++endings;
  EXPECT_EQ(endings, 1u) << play.output;
  EXPECT_EQ(play.report["balance"], play.balance());
}

}  // namespace
}  // namespace rl::e2e
