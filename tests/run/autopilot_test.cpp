// The autopilot's pedal choice and its one-line report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_json.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/inventory_storage.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot.h"
#include "game/run/autopilot_session.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

TEST(Autopilot, ChoosesThePedalAPlayerWould) {
  const AutopilotPolicy policy;  // eases off at 38 degrees, brakes from 53, levels at 12 in the air
  struct Case {
    float pitch;
    bool air;
    AutopilotPedal pedal;
  };
  const Case cases[] = {
      {0, false, AutopilotPedal::Gas},     {37, false, AutopilotPedal::Gas},
      {45, false, AutopilotPedal::None},   {60, false, AutopilotPedal::Brake},
      {-30, false, AutopilotPedal::Gas},   {0, true, AutopilotPedal::None},
      {25, true, AutopilotPedal::Brake},   {-25, true, AutopilotPedal::Gas},
  };
  for (const Case& c : cases)
    EXPECT_EQ(policy.Decide(c.pitch, c.air), c.pedal) << c.pitch << (c.air ? " in the air" : " on the ground");
}

TEST(Autopilot, JudgesThePitchAMomentAheadFromHowFastTheBodyTurns) {
  const AutopilotPolicy policy;
  // A nose rising fast loses the gas before it reaches the wheelie limit.
  EXPECT_EQ(policy.Decide(30, false, 0), AutopilotPedal::Gas);
  EXPECT_EQ(policy.Decide(30, false, 100), AutopilotPedal::None);
  EXPECT_EQ(policy.Decide(45, false, 100), AutopilotPedal::Brake);
  // In the air a body already swinging back toward level is left alone, and one swinging past
  // level is caught before it overshoots.
  EXPECT_EQ(policy.Decide(25, true, 0), AutopilotPedal::Brake);
  EXPECT_EQ(policy.Decide(25, true, -60), AutopilotPedal::None);
  EXPECT_EQ(policy.Decide(5, true, -200), AutopilotPedal::Gas);
  EXPECT_EQ(policy.Decide(-5, true, 200), AutopilotPedal::Brake);
}

TEST(Autopilot, ReportIsOneJsonLineWithTheRunsFigures) {
  AutopilotReport r{"Level_Meadow", "rover", 4, "LevelComplete", 1500, 2230, 68.784, 4127};
  const std::string line = r.ToJson();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["result"], "LevelComplete");
  EXPECT_EQ(j["distance"], 1500);
  EXPECT_EQ(j["coins"], 2230);
  EXPECT_DOUBLE_EQ(j["runTime"].get<double>(), 68.78);
  EXPECT_EQ(j["frames"], 4127);
}

// A test drive with --data-dir on a real save: the car runs with the asked upgrade levels, but
// only in memory. The player's own upgrades above them stay owned, nothing is opened for
// free, and the run's credit writes exactly what a normal run's would.
TEST(Autopilot, TestDriveSetsTheCarUpInMemoryAndTheSaveGetsOnlyTheRunsCredit) {
  run_test::RunStateGuard guard;
  TestRuntime rt;
  const CarInfo& car = run_test::StarterCar();
  ASSERT_GE(car.EngineUpgradesInfo.size(), 4u);
  ASSERT_GE(car.FuelUpgradesInfo.size(), 2u);
  InventoryService* s = InventoryService::Instance();
  CarConfig* config = s->inventory().GetCarConfig(car.Id);
  for (int i = 0; i <= 3; ++i) config->EngineConfigs[i].State = UpgradeState::Opened;
  s->GiveCurrency("Coin", 10);
  Inventory expected = InventoryJson::Read(KeyValueStore::Main().GetString(InventoryStorage::kKey));

  const LevelInfo& level = LevelSettings::Instance().LevelsInfo.front();
  ASSERT_EQ(autopilot_session::Prepare(level.SceneName, car.Id, 1), "");
  EXPECT_TRUE(s->IsUpgradePurchased(car.Id, car.EngineUpgradesInfo[1].Id));
  EXPECT_FALSE(s->IsUpgradePurchased(car.Id, car.EngineUpgradesInfo[3].Id));
  EXPECT_TRUE(s->IsUpgradePurchased(car.Id, car.FuelUpgradesInfo[1].Id));

  s->GiveCurrency("Coin", 5);
  expected.GiveCurrency("Coin", 5);
  EXPECT_EQ(KeyValueStore::Main().GetString(InventoryStorage::kKey), InventoryJson::Write(expected));
}

}  // namespace
}  // namespace rl
