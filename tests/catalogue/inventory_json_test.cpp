// The save text: exact bytes for a known record, and what the reader makes of texts it did
// not write itself.
#include "game/catalogue/inventory_json.h"

#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace rl::testing {
namespace {

// Two currencies, cars looked up racer then starter (catalogue order is the reverse), one
// level with a best distance, and a balance beyond 32 bits.
const std::string kGolden =
    R"({"CurrencyBalances":[{"Id":"Coin","Balance":3000000000},{"Id":"Gem","Balance":5}],)"
    R"("CarConfigs":[{"Id":"racer","State":0,"EngineConfigs":[{"Id":"racer_engine_0","State":1},)"
    R"({"Id":"racer_engine_1","State":0}],"TransmissionConfigs":[],"SuspensionConfigs":[],)"
    R"("WheelsConfigs":[],"BreaksConfigs":[],"FuelConfigs":[]},)"
    R"({"Id":"starter","State":1,"EngineConfigs":[{"Id":"starter_engine_0","State":1},)"
    R"({"Id":"starter_engine_1","State":0},{"Id":"starter_engine_2","State":0}],)"
    R"("TransmissionConfigs":[{"Id":"starter_transmission_0","State":1}],"SuspensionConfigs":[],)"
    R"("WheelsConfigs":[{"Id":"starter_wheels_0","State":0}],)"
    R"("BreaksConfigs":[{"Id":"starter_brakes_0","State":1}],)"
    R"("FuelConfigs":[{"Id":"starter_fuel_0","State":1},{"Id":"starter_fuel_1","State":0}]}],)"
    R"("LevelConfigs":[{"Id":"hills","State":1,"ReachedDistance":432}]})";

TEST_F(CatalogueTest, SaveTextIsExactAndRoundTrips) {
  InventoryService& s = service();
  s.GiveCurrency("Coin", 2'000'000'000);
  s.GiveCurrency("Coin", 1'000'000'000);
  s.GiveCurrency("Gem", 5);
  EXPECT_FALSE(s.IsCarPurchased("racer"));
  EXPECT_TRUE(s.IsCarPurchased("starter"));
  s.GetLevelProgress("hills")->ReachedDistance = 432;
  s.Sync();
  EXPECT_EQ(stored(), kGolden);
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 3'000'000'000LL);

  Inventory back = InventoryJson::Read(kGolden);
  EXPECT_EQ(InventoryJson::Write(back), kGolden);
  EXPECT_EQ(back.CurrencyBalances[0].Balance, 3'000'000'000LL);
  EXPECT_EQ(back.CarConfigs[1].FuelConfigs[0].State, UpgradeState::Opened);
}

TEST_F(CatalogueTest, ReaderIgnoresUnknownKeysAndDefaultsMissingOnes) {
  const std::string extra =
      R"({"Version":7,"CurrencyBalances":[{"Id":"Coin","Balance":12,"Note":"x"}],)"
      R"("CarConfigs":[{"Id":"starter","Colour":"red","EngineConfigs":[{"Id":"e","State":2}]}],)"
      R"("LevelConfigs":[{"ReachedDistance":50}]})";
  Inventory in = InventoryJson::Read(extra);
  ASSERT_EQ(in.CurrencyBalances.size(), 1u);
  EXPECT_EQ(in.CurrencyBalances[0].Balance, 12);
  ASSERT_EQ(in.CarConfigs.size(), 1u);
  EXPECT_EQ(in.CarConfigs[0].State, CarState::Closed);
  EXPECT_EQ(in.CarConfigs[0].EngineConfigs[0].State, UpgradeState::Installed);
  EXPECT_TRUE(in.CarConfigs[0].FuelConfigs.empty());
  EXPECT_EQ(in.LevelConfigs[0].Id, "");
  EXPECT_EQ(in.LevelConfigs[0].State, LevelState::Closed);
  EXPECT_EQ(in.LevelConfigs[0].ReachedDistance, 50);
  // An extra top-level key reads exactly as without it.
  EXPECT_EQ(InventoryJson::Write(InventoryJson::Read(R"({"X":[1,2],"CurrencyBalances":[]})")),
            InventoryJson::Write(InventoryJson::Read(R"({"CurrencyBalances":[]})")));
  EXPECT_EQ(InventoryJson::Write(InventoryJson::Read("")),
            R"({"CurrencyBalances":[],"CarConfigs":[],"LevelConfigs":[]})");
}

TEST_F(CatalogueTest, ReaderRefusesTextsOfAnotherShape) {
  const std::vector<std::string> bad = {
      "{\"CurrencyBalances\":[",                                 // cut short
      "not json",                                                //
      "[1,2,3]",                                                 // not an object
      R"({"CurrencyBalances":{"Id":"Coin"}})",                   // object for a list
      R"({"CurrencyBalances":[5]})",                             // element not an object
      R"({"CurrencyBalances":[{"Id":"Coin","Balance":"10"}]})",  // number as text
      R"({"CurrencyBalances":[{"Id":"Coin","Balance":1.5}]})",   // not an integer
      R"({"CurrencyBalances":[{"Id":"Coin","Balance":9223372036854775808}]})",  // > 64 bits
      R"({"CarConfigs":[{"Id":7}]})",                                           // id not a text
      R"({"LevelConfigs":[{"Id":"hills","ReachedDistance":3000000000}]})",      // > 32 bits
      R"({"CarConfigs":[{"Id":"a","EngineConfigs":[{"Id":"e","State":null}]}]})",
  };
  for (const auto& text : bad)
    EXPECT_THROW(InventoryJson::Read(text), InventoryFormatError) << text;
}

}  // namespace
}  // namespace rl::testing
