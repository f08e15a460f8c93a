// The inventory service: the one live save, the buy flows with their popups, and when the
// record reaches the store.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "engine/core/world.h"

namespace rl::testing {
namespace {

// Ends the live service and starts a new one from the store, as a relaunch would.
void Relaunch(TestRuntime& rt) {
  // Only the old service ends here. The new one is made by the next Instance() call, so a test can
  // still change the store in between and have the new service read it.
  rt.world().DestroyImmediate(InventoryService::Instance()->gameObject());
}

TEST_F(CatalogueTest, InstanceIsOnePersistentServiceMadeOnFirstUse) {
  InventoryService* first = InventoryService::Instance();
  InventoryService* second = InventoryService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->gameObject()->name(), "InventoryService");
  // Living in the persistent scene is what lets the service outlast the NewScene() call below.
  EXPECT_EQ(first->gameObject()->scene(), &rt.world().PersistentScene());

  // A service placed by a scene later does not take over (it would reread a stale store).
  first->GiveCurrency("Coin", 10);
  // A credit writes the store and a debit does not, so the store still says 10 while the live
  // service holds 6. A service that took over and read the store would answer 10 in the last
  // check.
  first->TakeCurrency(coin(), 4);
  rt.NewScene();
  auto* placed = rt.world().CreateObject("Placed")->AddComponent<InventoryService>();
  rt.Frames(1);
  EXPECT_EQ(InventoryService::Instance(), first);
  // Compares addresses only. The placed component is not dereferenced after the frame, so the test
  // does not depend on whether it still exists.
  EXPECT_NE(InventoryService::Instance(), placed);
  EXPECT_EQ(InventoryService::Instance()->GetCurrencyBalance("Coin"), 6);
}

TEST_F(CatalogueTest, BuyFlowsCheckTheBalanceFirst) {
  struct Case {
    const char* what;
    int32_t balance;
    std::function<void(InventoryService&)> buy;
    // The amounts missing from the balance, as passed to the money warning; empty when no warning
    // may appear.
    std::vector<int64_t> lowMoney;
    size_t confirms;
  };
  // Racer and canyon cost 500 and starter_engine_1 costs 100, so 300 coins are 200 short, 499 are
  // 1 short and 60 are 40 short. A balance equal to the price is enough and leads to the
  // confirmation. An item already owned brings up neither popup.
  const std::vector<Case> cases = {
      {"car short", 300, [](auto& s) { s.BuyCar("racer"); }, {200}, 0},
      {"car exact", 500, [](auto& s) { s.BuyCar("racer"); }, {}, 1},
      {"car owned", 0, [](auto& s) { s.BuyCar("starter"); }, {}, 0},
      {"level short", 499, [](auto& s) { s.BuyLevel("canyon"); }, {1}, 0},
      {"level exact", 500, [](auto& s) { s.BuyLevel("canyon"); }, {}, 1},
      {"level owned", 0, [](auto& s) { s.BuyLevel("hills"); }, {}, 0},
      {"upgrade short",
       60,
       [](auto& s) { EXPECT_FALSE(s.BuyUpgrade("starter", "starter_engine_1")); },
       {40},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The service of the previous case ends before the store is emptied, so the one made below
    // starts with no save and a balance of 0.
    Relaunch(rt);
    store().DeleteAll();
    calls = Recorded{};
    InventoryService& s = service();
    s.GiveCurrency("Coin", c.balance);
    c.buy(s);
    EXPECT_EQ(calls.lowMoney, c.lowMoney);
    // The car and level popups are counted together, so a popup of the wrong kind is not told
    // apart here; the tests of confirmed purchases check the ids.
    EXPECT_EQ(calls.carConfirms.size() + calls.levelConfirms.size(), c.confirms);
    EXPECT_EQ(s.GetCurrencyBalance("Coin"), c.balance) << "nothing is taken before confirming";
  }
}

TEST_F(CatalogueTest, ConfirmedCarIsPaidOnceAndAnnounced) {
  InventoryService& s = service();
  // Credited before the subscriptions below, so this change of balance does not show up in the
  // recorded list.
  s.GiveCurrency(coin(), 500);
  std::vector<std::string> seen;
  auto t1 = s.OnCurrencyBalanceChanged.Subscribe(
      [&](const std::string& id, int64_t v) { seen.push_back(id + "=" + std::to_string(v)); });
  // Both subscribers append to the same list, which makes the order between the two events
  // visible.
  auto t2 = s.OnCarPurchased.Subscribe([&](const std::string& id) { seen.push_back("car " + id); });

  s.BuyCar("racer");
  ASSERT_EQ(calls.carConfirms, std::vector<std::string>{"racer"});
  EXPECT_FALSE(s.IsCarPurchased("racer")) << "only the confirmation buys";
  ConfirmCar();
  ConfirmCar();  // a second tap must not charge again
  EXPECT_TRUE(s.IsCarPurchased("racer"));
  EXPECT_EQ(s.GetCurrencyBalance(coin()), 0);
  // The new balance is announced before the purchase, so a listener to the purchase already finds
  // the money taken. One entry of each kind also shows that the second confirmation announced
  // nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"Coin=0", "car racer"}));
  EXPECT_EQ(calls.events, std::vector<std::string>{"OpenCar CarName=racer"});

  s.BuyCar("racer");
  EXPECT_EQ(calls.carConfirms.size(), 1u) << "owned: no popup";
}

TEST_F(CatalogueTest, ConfirmedLevelIsPaidAndAnnounced) {
  InventoryService& s = service();
  s.GiveCurrency("Coin", 800);
  std::string bought;
  auto t = s.OnLevelPurchased.Subscribe([&](const std::string& id) { bought = id; });
  s.BuyLevel("canyon");
  ConfirmLevel();
  EXPECT_TRUE(s.IsLevelPurchased("canyon"));
  // Canyon costs 500, so 800 - 500 leaves 300.
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 300);
  EXPECT_EQ(bought, "canyon");
  EXPECT_EQ(calls.events, std::vector<std::string>{"OpenLevel LevelName=canyon"});
}

// Before the game wires the popups (a tool, a test without the game), nobody can confirm a
// purchase: it is refused and said so, never bought unasked.
TEST_F(CatalogueTest, UnwiredPurchaseIsRefusedLoudly) {
  // SetUp has already wired the recording popups, so they have to be removed again for this test.
  CatalogueBridge::Reset();  // what this library does on its own
  InventoryService& s = service();
  // Enough for both purchases at 500 each, so a refusal cannot come from a lack of money.
  s.GiveCurrency("Coin", 1000);
  s.BuyCar("racer");
  s.BuyLevel("canyon");
  EXPECT_FALSE(s.IsCarPurchased("racer"));
  EXPECT_FALSE(s.IsLevelPurchased("canyon"));
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 1000);
  EXPECT_TRUE(rt.log().Contains("cannot confirm buying car racer: no purchase popup wired"));
  EXPECT_TRUE(rt.log().Contains("cannot confirm buying level canyon: no purchase popup wired"));
}

TEST_F(CatalogueTest, PurchaseReachesTheStoreWithTheNextCreditPauseOrQuit) {
  struct Case {
    const char* what;
    std::function<void(TestRuntime&)> trigger;
    bool writes;
  };
  // A credit writes even when its amount is 0, and so do pausing and quitting. Resuming and plain
  // frames must leave the stored text alone.
  const std::vector<Case> cases = {
      {"credit of 0", [](TestRuntime&) { InventoryService::Instance()->GiveCurrency("Coin", 0); },
       true},
      {"pause", [](TestRuntime& r) { r.app().NotifyPause(true); }, true},
      {"resume", [](TestRuntime& r) { r.app().NotifyPause(false); }, false},
      {"quit", [](TestRuntime& r) { r.app().NotifyQuit(); }, true},
      {"frames", [](TestRuntime& r) { r.Frames(3); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch(rt);
    store().DeleteAll();
    InventoryService& s = service();
    // Exactly the price of both purchases below: 500 for racer and 40 for starter_wheels_0. The
    // balance therefore ends at 0, which is the value searched for in the written text.
    s.GiveCurrency("Coin", 540);
    // Taken after the credit, which has itself written the store, so a later difference can only
    // come from the purchases and the trigger.
    const std::string before = stored();
    s.BuyCar("racer");
    ConfirmCar();
    ASSERT_TRUE(s.BuyUpgrade("starter", "starter_wheels_0"));
    EXPECT_EQ(stored(), before) << "a debit alone writes nothing";
    c.trigger(rt);
    if (c.writes) {
      // State directly follows Id in the save text, so this fragment ties the open state to racer
      // and not to some other car.
      EXPECT_NE(stored().find(R"({"Id":"racer","State":1)"), std::string::npos) << stored();
      EXPECT_NE(stored().find(R"("Balance":0)"), std::string::npos) << stored();
    } else {
      EXPECT_EQ(stored(), before);
    }
  }
}

TEST_F(CatalogueTest, InstalledUpgradeIsTheLastOwnedLevel) {
  InventoryService& s = service();
  const CarInfo& starter = car("starter");
  EXPECT_EQ(starter.GetInstalledUpgradeForType(UpgradeType::Engine)->Id, "starter_engine_0");
  // The price of starter_engine_2, with nothing left over for starter_engine_1 at 100.
  s.GiveCurrency("Coin", 250);
  std::vector<std::string> bought;
  auto t = s.OnUpgradePurchased.Subscribe(
      [&](const std::string& c, const std::string& u) { bought.push_back(c + "/" + u); });
  EXPECT_TRUE(s.BuyUpgrade("starter", "starter_engine_2"));  // balance equal to the price
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 0);
  EXPECT_EQ(bought, std::vector<std::string>{"starter/starter_engine_2"});
  EXPECT_FALSE(s.IsUpgradePurchased("starter", "starter_engine_1")) << "buying opens no other";
  // Levels 0 and 2 owned, 1 not: level 2 is installed.
  EXPECT_EQ(starter.GetInstalledUpgradeForType(UpgradeType::Engine)->Id, "starter_engine_2");
  EXPECT_EQ(starter.GetInstalledUpgradeForType(UpgradeType::Suspension), nullptr) << "empty kind";
  EXPECT_EQ(starter.GetInstalledUpgradeForType(UpgradeType::Wheels), nullptr) << "none owned";
  EXPECT_EQ(starter.GetInstalledUpgradeForType(UpgradeType::None), nullptr);

  // More than the upgrade costs, so the two refusals below come from the ownership and the unknown
  // id, not from the balance.
  s.GiveCurrency("Coin", 1000);
  EXPECT_FALSE(s.BuyUpgrade("starter", "starter_engine_2")) << "owned already";
  EXPECT_FALSE(s.BuyUpgrade("starter", "no_such_upgrade"));
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 1000);
}

TEST_F(CatalogueTest, StoredStatesCountAsTheyShould) {
  // Installed (2) counts as owned; an upgrade the stored entry lacks can still be bought and
  // is recorded in its kind's list.
  store().SetString(
      "Inventory",
      R"({"CurrencyBalances":[{"Id":"Coin","Balance":300}],"CarConfigs":[{"Id":"starter",)"
      R"("State":1,"EngineConfigs":[{"Id":"starter_engine_0","State":0},)"
      R"({"Id":"starter_engine_1","State":2}]}]})");
  // The store must be filled before this first use, because the service reads the save when it is
  // made.
  InventoryService& s = service();
  EXPECT_TRUE(s.IsUpgradePurchased("starter", "starter_engine_1"));
  EXPECT_FALSE(s.IsUpgradePurchased("starter", "starter_engine_2"));
  EXPECT_TRUE(s.BuyUpgrade("starter", "starter_engine_2"));
  EXPECT_TRUE(s.BuyUpgrade("starter", "starter_fuel_0"));  // free level missing too
  // 300 - 250 for starter_engine_2 leaves 50, and the fuel level costs nothing.
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 50);
  const CarConfig& entry = *s.inventory().GetCarConfig("starter");
  // Two stored engine levels plus the bought one, which is appended at index 2. The fuel list was
  // missing from the save and holds just the level bought, not the rest of the catalogue's fuel
  // levels.
  ASSERT_EQ(entry.EngineConfigs.size(), 3u);
  EXPECT_EQ(entry.EngineConfigs[2].Id, "starter_engine_2");
  EXPECT_EQ(entry.EngineConfigs[2].State, UpgradeState::Opened);
  ASSERT_EQ(entry.FuelConfigs.size(), 1u);
  // The stored Installed state of starter_engine_1 does not pin it: the later owned level wins.
  EXPECT_EQ(car("starter").GetInstalledUpgradeForType(UpgradeType::Engine)->Id, "starter_engine_2");
  // Purchases alone do not write the store, so they have to be synced before the service is ended.
  s.Sync();
  Relaunch(rt);
  EXPECT_TRUE(service().IsUpgradePurchased("starter", "starter_engine_2")) << "survives a relaunch";
}

TEST_F(CatalogueTest, RewardValueIsTheBestOwnedCar) {
  struct Case {
    const char* stored;
    int32_t reward;
  };
  // The result is the highest value among the owned cars, not their sum. With racer owned it is
  // 120 although starter adds its own 50, and a closed racer next to an owned truck leaves truck's
  // 200.
  for (const Case& c : std::vector<Case>{
           {"", 50},  // the free cars: starter 50, gift 10
           {R"({"CarConfigs":[{"Id":"racer","State":1}]})", 120},
           {R"({"CarConfigs":[{"Id":"racer","State":0},{"Id":"truck","State":1}]})", 200},
       }) {
    SCOPED_TRACE(c.stored);
    Relaunch(rt);
    store().SetString("Inventory", c.stored);
    EXPECT_EQ(service().CurrentRewardValue(), c.reward);
    // The stored texts name two cars at most; the other entries come from the catalogue.
    EXPECT_EQ(service().inventory().CarConfigs.size(), 4u) << "every car gets an entry";
  }
  Relaunch(rt);
  store().DeleteAll();
  // The same rule for a car bought during the session: the value goes from 50 to 120 without a
  // reload.
  InventoryService& s = service();
  s.GiveCurrency("Coin", 500);
  s.BuyCar("racer");
  ConfirmCar();
  EXPECT_EQ(s.CurrentRewardValue(), 120);
}

TEST_F(CatalogueTest, BalanceBeyond32BitsIsShownAndStored) {
  InventoryService& s = service();
  int64_t shown = 0;
  auto t = s.OnCurrencyBalanceChanged.Subscribe([&](const std::string&, int64_t v) { shown = v; });
  s.GiveCurrency("Coin", std::numeric_limits<int32_t>::max());
  s.GiveCurrency("Coin", 2);
  // The shift binds tighter than the bitwise or, so this is 2147483648 + 1 = 2147483649, the same
  // as 2147483647 + 2 from the credits above.
  const int64_t expected = int64_t{1} << 31 | 1;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), expected);
  EXPECT_NE(stored().find(R"("Balance":2147483649)"), std::string::npos) << stored();
  // No Sync is needed first, since the credits have already written the store.
  Relaunch(rt);
  EXPECT_EQ(service().GetCurrencyBalance("Coin"), expected);
}

TEST_F(CatalogueTest, UnreadableSaveIsKeptAsideAndTheGameStarts) {
  store().SetString("Inventory", "{\"CurrencyBalances\":[{\"Id\":\"Coin\",\"Bal");
  InventoryService& s = service();
  EXPECT_EQ(s.GetCurrencyBalance("Coin"), 0);
  EXPECT_TRUE(s.IsCarPurchased("starter"));
  EXPECT_EQ(store().GetString("InventoryBackup"), "{\"CurrencyBalances\":[{\"Id\":\"Coin\",\"Bal");
  EXPECT_TRUE(rt.log().Contains("InventoryBackup"));
  // The first save after the damage takes over the main key; the broken text lives on under the
  // backup key alone.
  s.GiveCurrency("Coin", 5);
  EXPECT_NE(stored().find(R"("Balance":5)"), std::string::npos);

  // A second bad save later goes beside the first backup, never over it. The game goes on
  // from the 5 coins it saved last: the store has no other copy, the file beside it has.
  store().SetString("Inventory", "[]");
  Relaunch(rt);
  EXPECT_EQ(service().GetCurrencyBalance("Coin"), 5);
  EXPECT_EQ(store().GetString("InventoryBackup"), "{\"CurrencyBalances\":[{\"Id\":\"Coin\",\"Bal");
  EXPECT_EQ(store().GetString("InventoryBackup2"), "[]");

  // A key of another type is no save of ours either; it is kept as well.
  store().SetInt("Inventory", 77);
  Relaunch(rt);
  EXPECT_EQ(service().GetCurrencyBalance("Coin"), 5);
  // The backup is a text even though the key held an integer.
  EXPECT_EQ(store().GetString("InventoryBackup3"), "77");
}

TEST_F(CatalogueTest, CupsAreTestedFromGoldDown) {
  struct Case {
    const char* levelId;
    int32_t reached;  // -1: no progress saved
    int cup;
  };
  // hills: 100 / 200 / 300; flat: 0 / 50 / 60 (a mark at 0 is reached from the start).
  for (const Case& c : std::vector<Case>{{"hills", -1, 0},
                                         {"hills", 99, 0},
                                         {"hills", 100, 1},
                                         {"hills", 199, 1},
                                         {"hills", 200, 2},
                                         {"hills", 299, 2},
                                         {"hills", 300, 3},
                                         {"hills", 5000, 3},
                                         {"flat", -1, 1}}) {
    SCOPED_TRACE(std::string(c.levelId) + " " + std::to_string(c.reached));
    Relaunch(rt);
    store().DeleteAll();
    // With -1 this line is skipped and the level has no distance set, which reads as 0. That earns
    // nothing on hills, but on flat the bronze mark of 0 is already met, so the cup is 1.
    if (c.reached >= 0) service().GetLevelProgress(c.levelId)->ReachedDistance = c.reached;
    const LevelInfo& l = level(c.levelId);
    EXPECT_EQ(l.ReachedCup(), c.cup);
    // The cups are cumulative: a distance of 300 on hills gives cup 3, and bronze and silver count
    // as reached too.
    EXPECT_EQ(l.IsBronzeReached(), c.cup >= 1);
    EXPECT_EQ(l.IsSilverReached(), c.cup >= 2);
    EXPECT_EQ(l.IsGoldReached(), c.cup >= 3);
    EXPECT_EQ(l.ReachedDistance(), std::max(c.reached, 0));
  }
}

}  // namespace
}  // namespace rl::testing
