// The save record's lookup rules: what a new entry owns, and how stored entries meet the
// catalogue of today.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "game/catalogue/inventory_json.h"

namespace rl::testing {
namespace {

TEST_F(CatalogueTest, NewEntriesOwnExactlyWhatIsPricedZeroOrLess) {
  // A bare record with no service or store behind it; the lookups below fill it from the
  // catalogue.
  Inventory inv;
  struct Case {
    const char* carId;
    int price;
    CarState state;
  };
  for (const Case& c : std::vector<Case>{{"starter", 0, CarState::Opened},
                                         {"gift", -1, CarState::Opened},
                                         {"racer", 500, CarState::Closed}}) {
    // Checks the fixture's price first, so that an edited catalogue fails here and not as a
    // puzzling state below.
    ASSERT_EQ(car(c.carId).Price, c.price);
    EXPECT_EQ(inv.GetCarConfig(c.carId)->State, c.state) << c.carId;
  }
  // Upgrades priced 0, -10 owned; 100, 250, 40, 500 not.
  const CarConfig& starter = *inv.GetCarConfig("starter");
  std::vector<std::pair<std::string, UpgradeState>> states;
  for (const UpgradeConfig* u : starter.AllUpgrades()) states.emplace_back(u->Id, u->State);
  using S = UpgradeState;
  // The order is part of the check: engine, transmission, suspension, wheels, brakes, fuel.
  // Starter has no suspension upgrades, so that kind leaves no gap in the list.
  EXPECT_EQ(states, (std::vector<std::pair<std::string, UpgradeState>>{
                        {"starter_engine_0", S::Opened},
                        {"starter_engine_1", S::Closed},
                        {"starter_engine_2", S::Closed},
                        {"starter_transmission_0", S::Opened},
                        {"starter_wheels_0", S::Closed},
                        {"starter_brakes_0", S::Opened},
                        {"starter_fuel_0", S::Opened},
                        {"starter_fuel_1", S::Closed}}));

  EXPECT_EQ(inv.GetLevelConfig("hills")->State, LevelState::Opened);
  EXPECT_EQ(inv.GetLevelConfig("canyon")->State, LevelState::Closed);
  EXPECT_EQ(inv.GetLevelConfig("canyon")->ReachedDistance, 0);
  EXPECT_EQ(inv.GetCurrencyBalance("Coin"), 0);
  // Nothing was credited, yet one currency entry exists once the balance has been asked for.
  EXPECT_EQ(inv.CurrencyBalances.size(), 1u);
}

TEST_F(CatalogueTest, EntriesKeepFirstLookupOrderAndStayPut) {
  Inventory inv;
  // This pointer and the one to hills are kept while more entries are added, so the lists must not
  // move their elements when they grow.
  CarConfig* racer = inv.GetCarConfig("racer");
  inv.GetCarConfig("starter");
  LevelProgress* hills = inv.GetLevelConfig("hills");
  for (const char* id : {"canyon", "flat"}) inv.GetLevelConfig(id);
  inv.GetCarConfig("gift");
  inv.GetCarConfig("truck");
  // References handed out earlier still point at the live entries.
  EXPECT_EQ(racer, inv.GetCarConfig("racer"));
  EXPECT_EQ(hills, inv.GetLevelConfig("hills"));
  // Racer, starter, gift and truck: looking racer up again added no second entry.
  ASSERT_EQ(inv.CarConfigs.size(), 4u);
  EXPECT_EQ(inv.CarConfigs[0].Id, "racer");
  EXPECT_EQ(inv.CarConfigs[1].Id, "starter");
  EXPECT_EQ(inv.GetCarConfig("nosuchcar"), nullptr);
  EXPECT_EQ(inv.GetLevelConfig("nosuchlevel"), nullptr);
  // An unknown id gives null and leaves no entry behind, so it cannot end up in the save.
  EXPECT_EQ(inv.CarConfigs.size(), 4u);
}

TEST_F(CatalogueTest, StoredEntriesMeetTodaysCatalogue) {
  // Stored when starter and hills still cost something: the car is owned once it is free,
  // the level is not (only cars follow a price cut), a racer bought earlier stays owned.
  Inventory inv = InventoryJson::Read(
      R"({"CarConfigs":[{"Id":"starter","State":0,"EngineConfigs":[{"Id":"starter_engine_0","State":2}]},)"
      R"({"Id":"racer","State":1}],"LevelConfigs":[{"Id":"hills","State":0,"ReachedDistance":80}]})");
  EXPECT_EQ(inv.CarConfigs[0].State, CarState::Closed) << "reading compares nothing";
  // The lookup, not the reading, compares the entry with today's price, so a stored Closed turns
  // to Opened here.
  EXPECT_EQ(inv.GetCarConfig("starter")->State, CarState::Opened);
  EXPECT_EQ(inv.GetCarConfig("racer")->State, CarState::Opened);
  EXPECT_EQ(inv.GetLevelConfig("hills")->State, LevelState::Closed);
  EXPECT_EQ(inv.GetLevelConfig("hills")->ReachedDistance, 80);

  CarConfig& starter = *inv.GetCarConfig("starter");
  EXPECT_EQ(starter.GetUpgradeState("starter_engine_0"), UpgradeState::Installed);
  // Levels the catalogue gained later are missing from the stored entry.
  EXPECT_EQ(starter.GetUpgradeState("starter_engine_1"), UpgradeState::Closed);
  // A missing level reads as Closed through GetUpgradeState but has no entry, so callers of
  // GetUpgradeConfig must expect null. Asking for the state has not added one.
  EXPECT_EQ(starter.GetUpgradeConfig("starter_engine_1"), nullptr);
  EXPECT_NE(InventoryJson::Write(inv).find(R"({"Id":"starter_engine_0","State":2})"),
            std::string::npos)
      << "Installed stays as stored";
}

TEST_F(CatalogueTest, BalancesSaturateInsteadOfWrapping) {
  // The stored balances lie 7 below the largest and 8 above the smallest 64-bit value, so moving
  // either by 1000 would overflow. Both stop at the limit instead.
  Inventory inv =
      InventoryJson::Read(R"({"CurrencyBalances":[{"Id":"Coin","Balance":9223372036854775800},)"
                          R"({"Id":"Gem","Balance":-9223372036854775800}]})");
  inv.GiveCurrency("Coin", 1000);
  inv.TakeCurrency("Gem", 1000);
  EXPECT_EQ(inv.GetCurrencyBalance("Coin"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(inv.GetCurrencyBalance("Gem"), std::numeric_limits<int64_t>::min());
  // There is no Ruby entry yet, so the debit starts from 0 and leaves -5. The check that a
  // purchase is affordable therefore has to happen before the record is asked to take money.
  inv.TakeCurrency("Ruby", 5);
  EXPECT_EQ(inv.GetCurrencyBalance("Ruby"), -5) << "the record itself sets no lower bound";
}

}  // namespace
}  // namespace rl::testing
