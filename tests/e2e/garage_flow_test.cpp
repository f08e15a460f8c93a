// A new player's way into the coin economy, played by an input script through the real game:
// boot to the garage with no coins, the second car refused with what is missing, runs with
// the starter car, the second car bought (confirmed) and its engine upgraded, a run with it,
// then quit; what the store holds afterwards is exactly those runs' coins less the two
// purchases, with both purchases and the run in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "engine/script/widget_path.h"
#include "engine/ui/label.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/vehicle/base_upgrade_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "tests/e2e/script_play.h"

namespace rl::e2e {
namespace {

// Every change of the coin balance while the script plays, as the service announced it.
std::vector<int64_t>& Balances() {
  static std::vector<int64_t> balances;
  return balances;
}
std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

// `watch coins`: from now on, note every new coin balance.
class WatchCoins : public script::ScriptStep {
 public:
  script::StepResult Tick() override {
    InventoryService& inventory = *InventoryService::Instance();
    Balances().push_back(inventory.GetCurrencyBalance("Coin"));
    inventory.OnCurrencyBalanceChanged.Subscribe([](const std::string& id, int64_t balance) {
      if (id == "Coin") Balances().push_back(balance);
    });
    return script::StepResult::Done();
  }
};

// `note PATH`: keeps the text of the shown label at PATH for the test to read.
class NoteText : public script::ScriptStep {
 public:
  explicit NoteText(std::string path) : path_(std::move(path)) {}
  script::StepResult Tick() override {
    GameObject* go = FindWidget(path_);
    auto* label = go ? go->GetComponent<ui::Label>() : nullptr;
    if (!label) return script::StepResult::Fail("no label is shown at \"" + path_ + "\"");
    Notes().push_back(label->text);
    return script::StepResult::Done();
  }

 private:
  std::string path_;
};

// `note driven car`: keeps "<car id> <installed engine>" of the car the run is driving.
class NoteDrivenCar : public script::ScriptStep {
 public:
  script::StepResult Tick() override {
    auto* car = World::Get().FindObjectOfType<CarController>();
    if (!car || !car->started() || !car->currentEngine()) return script::StepResult::Running();
    Notes().push_back(car->Id + " " + car->currentEngine()->Id());
    return script::StepResult::Done();
  }
};

void RegisterTestCommands() {
  script::RegisterCommand("watch", [](script::StepArgs& a) {
    a.Expect("coins");
    a.End();
    return std::make_unique<WatchCoins>();
  });
  script::RegisterCommand("note", [](script::StepArgs& a) -> std::unique_ptr<script::ScriptStep> {
    if (a.Accept("driven")) {
      a.Expect("car");
      a.End();
      return std::make_unique<NoteDrivenCar>();
    }
    std::string path = a.Word("a label's path");
    a.End();
    return std::make_unique<NoteText>(path);
  });
}

TEST(GarageFlowTest, EarnBuyACarUpgradeItDriveItAndTheSaveHoldsExactlyThat) {
  RegisterTestCommands();
  Balances().clear();
  Notes().clear();
  std::string script = R"(wait scene LevelMenu within 15s
tap PlayButton
wait scene GarageMenu
watch coins
# No coins: the second car is refused with what is missing.
press Right
wait 0.5s
tap CarPanel/BuyButton
wait shown LowMoneyPopup/Text
note LowMoneyPopup/Text
wait 0.6s                          # a popup takes no taps while it grows
tap LowMoneyPopup/Ok
wait hidden LowMoneyPopup/Ok
press Left
wait 0.5s
)";
  for (int i = 0; i < 5; ++i) script += kMeadowRunFromTheGarage;
  script += R"(
press Right
wait 0.5s
tap CarPanel/BuyButton
wait shown ConfirmCarPopup/Buy
wait 0.6s
tap ConfirmCarPopup/Buy
wait hidden ConfirmCarPopup/Buy
tap UpgradeEngine
wait shown UpgradePanel/UpgradeButton
tap UpgradePanel/UpgradeButton
wait 0.5s
tap StartButton
wait scene Level_Meadow
note driven car
autopilot
wait shown ResultWindow
)";
  const ScriptPlay play = PlayScript(script);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  ASSERT_EQ(play.report["ok"], true) << play.report.dump();

  const CarInfo& bike = *CarsSettings::Instance().GetCarInfoById("dirtbike");
  const int32_t engine = bike.EngineUpgradesInfo.at(1).Price;
  ASSERT_EQ(Notes().size(), 2u);
  EXPECT_NE(Notes()[0].find(std::to_string(bike.Price)), std::string::npos)
      << "the low-balance popup names the whole price when the balance is 0: " << Notes()[0];

  EXPECT_EQ(Notes()[1], bike.Id + " " + bike.EngineUpgradesInfo[1].Id) << "the last run's car";

  // The balance as it moved: credits by the runs, exactly two debits (the car, the engine).
  ASSERT_GE(Balances().size(), 2u);
  EXPECT_EQ(Balances().front(), 0);
  int64_t earned = 0;
  std::vector<int64_t> debits;
  for (size_t i = 1; i < Balances().size(); ++i) {
    const int64_t delta = Balances()[i] - Balances()[i - 1];
    if (delta > 0) earned += delta;
    if (delta < 0) debits.push_back(-delta);
  }
  EXPECT_EQ(debits, (std::vector<int64_t>{bike.Price, engine}));
  EXPECT_EQ(play.completedRuns, 6);
  EXPECT_GT(earned, bike.Price + engine);

  // The store, read after the game quit.
  const auto record = nlohmann::json::parse(play.inventory, nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << play.inventory;
  EXPECT_EQ(play.balance(), earned - bike.Price - engine) << play.inventory;
  EXPECT_EQ(play.report["balance"], play.balance());
  bool bikeOwned = false, engineOwned = false;
  for (const auto& car : record["CarConfigs"]) {
    if (car["Id"] != bike.Id) continue;
    bikeOwned = car["State"] == 1;
    for (const auto& u : car["EngineConfigs"])
      if (u["Id"] == bike.EngineUpgradesInfo[1].Id) engineOwned = u["State"] == 1;
  }
  EXPECT_TRUE(bikeOwned) << play.inventory;
  EXPECT_TRUE(engineOwned) << play.inventory;
  int32_t reached = 0;
  for (const auto& level : record["LevelConfigs"])
    if (level["Id"] == "meadow") reached = level["ReachedDistance"];
  EXPECT_GT(reached, 50) << play.inventory;
  EXPECT_EQ(play.Count("OpenCar"), 1);
}

}  // namespace
}  // namespace rl::e2e
