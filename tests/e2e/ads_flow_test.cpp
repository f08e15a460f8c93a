// Rewarded videos through the real game, by input script: the garage's "+N" button plays the
// house ad; watched to its end it pays N coins into the balance and the save, skipped it
// pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

const char* kWatch = R"(
tap WatchAdsButton
wait shown AdSkipButton within 7s
wait hidden HouseAdCanvas/Countdown within 12s
wait 0.5s
)";
const char* kSkip = R"(
tap WatchAdsButton
wait shown AdSkipButton within 7s
tap AdSkipButton
wait hidden HouseAdCanvas/Countdown within 2s
wait 0.5s
)";

TEST(AdsFlowTest, AWatchedVideoPaysTheRewardAndASkippedOneDoesNot) {
  struct Case {
    std::string steps;
    int64_t balance;  // the starter car's reward is 50 coins a video
  };
  const std::string start =
      "wait scene LevelMenu within 15s\ntap PlayButton\nwait scene GarageMenu\nwait 0.5s\n";
  for (const Case& c : {Case{kWatch, 50}, Case{std::string(kWatch) + kSkip, 50},
                        Case{std::string(kWatch) + kWatch, 100}}) {
    SCOPED_TRACE(c.steps);
    ScriptPlay play = PlayScript(start + c.steps);
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(play.report["balance"], c.balance);
    EXPECT_EQ(play.balance(), c.balance);  // in the save text
  }
}

TEST(AdsFlowTest, TheLevelScreenHasTheButtonToo) {
  ScriptPlay play = PlayScript(std::string("wait scene LevelMenu within 15s\nwait 0.5s\n") + kWatch);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(play.report["scene"], "LevelMenu");
  EXPECT_EQ(play.balance(), 50);
}

TEST(AdsFlowTest, TheCommandLineScriptsTheNetworksAnswers) {
  const std::string script =
      "wait scene LevelMenu within 15s\ntap PlayButton\nwait scene GarageMenu\nwait 0.5s\n"
      "tap WatchAdsButton\nwait 1s\n"
      "tap WatchAdsButton\nwait 1s\n";
  ScriptPlay play = PlayScriptInBinary(script, {"--ads-test", "skipped,completed"});
  ASSERT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(play.report["balance"], 50);
  ScriptPlay bad = PlayScriptInBinary(script, {"--ads-test", "completd"});
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace
}  // namespace rl::e2e
