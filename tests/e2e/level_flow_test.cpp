// The level screen through the real game, driven by an input script: boot to the carousel,
// earn coins on the first level, fling the row on to the second level, buy it from the play
// button, play it with the starter car through the garage. The run, its analytics event, the
// best distance and the save all name the second level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

TEST(LevelFlowTest, EarnFlingToTheSecondLevelBuyItAndPlayIt) {
  std::string script = R"(wait scene LevelMenu within 15s
tap PlayButton                     # the first level, owned from the start
wait scene GarageMenu
)";
  for (int i = 0; i < 3; ++i) script += kMeadowRunFromTheGarage;
  script += R"(
tap BackButton
wait scene LevelMenu
wait 0.5s
fling 57% 55% to 43% 55% 0.3s      # about one card to the left: the row eases onto Dunes
wait 2s
tap PlayButton                     # a locked level: "Unlock", the confirmation popup
wait shown ConfirmLevelPopup/Unlock
wait 0.6s                          # a popup takes no taps while it grows
tap ConfirmLevelPopup/Unlock
wait 1s                            # the card unlocks
tap PlayButton
wait scene GarageMenu
tap StartButton
wait scene Level_Dunes
autopilot
wait shown ResultWindow
)";
  const ScriptPlay play = PlayScript(script);
  ASSERT_EQ(play.exitCode, 0) << play.report.dump() << "\n" << play.output;
  EXPECT_EQ(play.report["scene"], "Level_Dunes");
  EXPECT_EQ(play.Count("OpenLevel"), 1);
  EXPECT_EQ(play.Count("ComleteLeveldunes"), 1);
  EXPECT_EQ(play.Count("ComleteLevelmeadow"), 3);
  EXPECT_EQ(play.completedRuns, 4);

  const auto save = nlohmann::json::parse(play.inventory);
  int32_t dunesBest = -1, dunesState = -1;
  for (const auto& level : save["LevelConfigs"])
    if (level["Id"] == "dunes") {
      dunesBest = level["ReachedDistance"];
      dunesState = level["State"];
    }
  EXPECT_GT(dunesBest, 0) << play.inventory;
  EXPECT_EQ(dunesState, 1) << "the second level is not owned in the save: " << play.inventory;
  EXPECT_EQ(play.report["balance"], play.balance());
}

}  // namespace
}  // namespace rl::e2e
