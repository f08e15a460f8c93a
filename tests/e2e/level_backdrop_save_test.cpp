// The live backdrop of the level screen is a show: minutes of it, through runs that end and
// start again and focus changes to other levels, leave the save exactly as entering the screen
// left it (the same "Inventory" text, byte for byte), log no analytics event of its own and
// count no run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "game/run/level_backdrop.h"
#include "game/vehicle/car_controller.h"
#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

struct BackdropNote {
  std::string level;
  int restarts = 0;
};
std::vector<BackdropNote>& Notes() {
  static std::vector<BackdropNote> notes;
  return notes;
}

// `note backdrop`: keeps the level the backdrop shows and how often its run started again.
class NoteBackdrop : public script::ScriptStep {
 public:
  script::StepResult Tick() override {
    auto* backdrop = World::Get().FindObjectOfType<LevelBackdrop>();
    if (!backdrop || !backdrop->car()) return script::StepResult::Running();
    Notes().push_back({backdrop->levelId(), backdrop->restarts()});
    return script::StepResult::Done();
  }
};

TEST(LevelBackdropSaveTest, MinutesOfTheLiveLevelLeaveTheSaveAsItWas) {
  script::RegisterCommand("backdrop", [](script::StepArgs& a) -> std::unique_ptr<script::ScriptStep> {
    a.Expect("noted");
    a.End();
    return std::make_unique<NoteBackdrop>();
  });
  const ScriptPlay entered = PlayScript("wait scene LevelMenu within 15s\nwait 0.5s\n");
  ASSERT_EQ(entered.exitCode, 0) << entered.output;
  ASSERT_FALSE(entered.inventory.empty());

  Notes().clear();
  const ScriptPlay stayed = PlayScript(R"(wait scene LevelMenu within 15s
wait 0.5s
backdrop noted
wait 150s                          # the first level's run ends more than once
backdrop noted
fling 57% 55% to 43% 55% 0.3s      # on to the second level, locked
wait 40s
backdrop noted
fling 43% 55% to 57% 55% 0.3s      # and back
wait 20s
backdrop noted
)");
  ASSERT_EQ(stayed.exitCode, 0) << stayed.report.dump() << "\n" << stayed.output;
  ASSERT_EQ(Notes().size(), 4u);
  EXPECT_EQ(Notes()[0].level, "meadow");
  EXPECT_GE(Notes()[1].restarts, 1) << "the live run should have ended and started again";
  EXPECT_EQ(Notes()[2].level, "dunes");
  EXPECT_EQ(Notes()[3].level, "meadow");

  EXPECT_EQ(stayed.inventory, entered.inventory);
  EXPECT_EQ(stayed.balance(), entered.balance());
  EXPECT_EQ(stayed.events, entered.events);
  EXPECT_EQ(stayed.Count("StartLevel"), 0);
  EXPECT_EQ(stayed.completedRuns, 0);
}

}  // namespace
}  // namespace rl::e2e
