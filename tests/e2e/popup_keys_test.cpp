// The purchase popups worked from the keyboard, through the real game: Enter buys, Escape and
// Back close without buying, Tab and the arrows choose a button, and keys while a popup grows
// or shrinks do nothing. What the save holds afterwards says whether the coins were spent.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/script_commands.h"
#include "game/catalogue/inventory_service.h"
#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

// `give N coins`: the player has earned N coins (a short cut past the runs).
class GiveCoins : public script::ScriptStep {
 public:
  explicit GiveCoins(int32_t amount) : amount_(amount) {}
  script::StepResult Tick() override {
    InventoryService::Instance()->GiveCurrency("Coin", amount_);
    return script::StepResult::Done();
  }

 private:
  int32_t amount_;
};

void RegisterGive() {
  script::RegisterCommand("give", [](script::StepArgs& a) {
    const auto amount = static_cast<int32_t>(a.Number("how many coins"));
    a.Expect("coins");
    a.End();
    return std::make_unique<GiveCoins>(amount);
  });
}

// The state ("State") of an entry of one of the save's lists; -1 when it is not there.
int StateIn(const std::string& inventory, const char* list, const char* id) {
  const auto record = nlohmann::json::parse(inventory, nullptr, false);
  if (record.is_discarded() || !record.contains(list)) return -1;
  for (const auto& entry : record[list])
    if (entry["Id"] == id) return entry["State"];
  return -1;
}

// From the boot into a run of the first level with the car the garage shows.
constexpr const char* kIntoTheFirstRun = R"(wait scene LevelMenu within 15s
tap PlayButton
wait scene GarageMenu
tap StartButton
wait scene Level_Meadow
)";

// A window's keys: after `start`, each case's steps, through the real game, must leave it in
// the case's scene; `also` checks more of each play.
struct SceneCase {
  const char* name;
  std::string steps;
  const char* scene;
};
void ExpectEachEndsIn(const std::string& start, const std::vector<SceneCase>& cases,
                      const std::function<void(const ScriptPlay&)>& also = {}) {
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptPlay play = PlayScript(start + c.steps);
    ASSERT_EQ(play.exitCode, 0) << play.report.dump() << "\n" << play.output;
    EXPECT_EQ(play.report["scene"], c.scene);
    if (also) also(play);
  }
}

constexpr int32_t kGiven = 3000;
constexpr int32_t kBikePrice = 2500;

TEST(PopupKeysTest, TheCarPopupAnswersTheKeysAsItsButtons) {
  RegisterGive();
  // In the garage with coins, on the second car, its confirmation popup just asked for.
  const std::string start = R"(wait scene LevelMenu within 15s
tap PlayButton
wait scene GarageMenu
give 3000 coins
press Right
wait 0.5s
tap CarPanel/BuyButton
)";
  // Shown and settled: a popup takes no keys while it grows.
  const std::string settled = "wait shown ConfirmCarPopup/Buy\nwait 0.6s\n";
  struct Case {
    const char* name;
    std::string steps;
    bool bought;
  };
  const std::vector<Case> cases = {
      {"Escape closes it and buys nothing", settled + "press Escape\n", false},
      {"the phone's Back does the same", settled + "press Back\n", false},
      {"Enter confirms", settled + "press Enter\n", true},
      {"keys while it grows do nothing",
       "press Enter\npress Escape\n" + settled + "wait shown ConfirmCarPopup/Buy within 2f\n"
       "press Escape\n",
       false},
      {"keys while it shrinks do nothing, and reach nothing beneath",
       settled + "press Escape\npress Enter\npress Enter\npress Space\n", false},
      {"Tab to Cancel and Enter", settled + "press Tab\npress Tab\npress Enter\n", false},
      {"Shift+Tab away, Tab back to Buy, Space",
       settled + "press Tab\npress Shift+Tab\npress Tab\npress Space\n", true},
      {"Left to Cancel and Space", settled + "press Down\npress Left\npress Space\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptPlay play =
        PlayScript(start + c.steps + "wait hidden ConfirmCarPopup within 2s\nwait 1s\n");
    ASSERT_EQ(play.exitCode, 0) << play.report.dump() << "\n" << play.output;
    EXPECT_EQ(play.report["scene"], "GarageMenu") << "no key reached the garage's Start";
    EXPECT_EQ(play.balance(), c.bought ? kGiven - kBikePrice : kGiven) << play.inventory;
    EXPECT_EQ(StateIn(play.inventory, "CarConfigs", "dirtbike") == 1, c.bought) << play.inventory;
    EXPECT_EQ(play.Count("OpenCar"), c.bought ? 1 : 0);
  }
}

// Under the level popup the carousel hears no arrows and the play button no Enter: after
// Escape the row still stands on the level the popup was about, and Enter asks again.
TEST(PopupKeysTest, KeysUnderTheLevelPopupReachNeitherTheCarouselNorThePlayButton) {
  RegisterGive();
  const ScriptPlay play = PlayScript(R"(wait scene LevelMenu within 15s
give 1500 coins
wait 0.5s
press Right
wait 1.5s
press Enter                        # play on a level not owned: the confirmation
press Left                         # while it grows: taken by nothing, heard by nothing
wait shown ConfirmLevelPopup/Unlock
wait 0.6s
press Left
press Left
press Enter                        # the focus is shown now: it presses Unlock's neighbour
wait hidden ConfirmLevelPopup within 2s
wait 1s
press Enter
wait shown ConfirmLevelPopup/Unlock
wait 0.6s
press Tab
press Tab
press Tab                          # round the two buttons to Unlock
press Enter
wait hidden ConfirmLevelPopup within 2s
wait 1s
)");
  ASSERT_EQ(play.exitCode, 0) << play.report.dump() << "\n" << play.output;
  EXPECT_EQ(play.report["scene"], "LevelMenu") << play.report.dump();
  EXPECT_EQ(StateIn(play.inventory, "LevelConfigs", "dunes"), 1) << play.inventory;
  EXPECT_EQ(play.balance(), 500) << play.inventory;
  EXPECT_EQ(play.Count("OpenLevel"), 1);
}

}  // namespace
}  // namespace rl::e2e

namespace rl::e2e {
namespace {

// The pause window: Tab and the arrows choose a button and Enter presses it; with no focus
// shown Enter and Escape keep their meanings in a run (both continue), and Escape keeps it
// even with the focus shown, since the window is not modal to the run's own keys.
TEST(PopupKeysTest, ThePauseWindowsButtonsByKey) {
  const std::string start = std::string(kIntoTheFirstRun) + "wait 1s\npress Escape\n";
  const std::string settled = "wait shown PauseWindow/Panel/ExitButton\nwait 0.5s\n";
  ExpectEachEndsIn(start, {
      {"Tab round to Exit and Enter leave for the garage",
       settled + "press Tab\npress Tab\npress Tab\npress Enter\nwait scene GarageMenu\n",
       "GarageMenu"},
      {"Down to Exit and Space too",
       settled + "press Down\npress Down\npress Down\npress Space\nwait scene GarageMenu\n",
       "GarageMenu"},
      {"Enter with no focus shown continues",
       settled + "press Enter\nwait hidden PauseWindow\nwait 1s\n", "Level_Meadow"},
      {"Escape continues with the focus on Exit",
       settled + "press Tab\npress Tab\npress Tab\npress Escape\nwait hidden PauseWindow\nwait 1s\n",
       "Level_Meadow"},
      {"arrows while the window opens move nothing",
       "press Down\npress Down\npress Down\n" + settled +
           "press Enter\nwait hidden PauseWindow\nwait 1s\n",
       "Level_Meadow"},
  });
}

}  // namespace
}  // namespace rl::e2e

namespace rl::e2e {
namespace {

// The result window: the first Tab lands on Restart, as Enter's own meaning there is Restart;
// Left reaches the garage's button.
TEST(PopupKeysTest, TheResultWindowsButtonsByKey) {
  const std::string start =
      std::string(kIntoTheFirstRun) + "autopilot\nwait shown ResultWindow/Panel/GarageButton\n";
  ExpectEachEndsIn(start, {
      {"Tab then Space restarts",
       "press Tab\npress Space\nwait hidden ResultWindow\nwait scene Level_Meadow\nwait 1s\n",
       "Level_Meadow"},
      {"Tab, Left, Enter go to the garage", "press Tab\npress Left\npress Enter\nwait scene GarageMenu\n",
       "GarageMenu"},
  }, [](const ScriptPlay& play) {
    EXPECT_EQ(play.completedRuns, 1) << "the run was settled once";
  });
}

}  // namespace
}  // namespace rl::e2e
