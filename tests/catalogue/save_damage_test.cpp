// Saves that meet bit rot and bad data: every damaged save is either read or kept byte for
// byte, the previous good copy steps in, and no stored text can take the game down.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/core/world.h"
#include "game/catalogue/inventory_json.h"

namespace rl::testing {
namespace {

// Ends the live service and starts a new one from the store, as a relaunch would.
void Relaunch(TestRuntime& rt) {
  rt.world().DestroyImmediate(InventoryService::Instance()->gameObject());
}

void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

size_t LongestLine(const LogCapture& log) {
  size_t longest = 0;
  for (const auto& line : log.Lines()) longest = std::max(longest, line.size());
  return longest;
}

// Two writes leave a current copy (150 coins, best 40 m) and a previous one (100 coins).
// Damage to the current row is then either read through or answered by the previous copy;
// the damaged bytes are kept, and the next write never pushes the good previous copy out.
TEST_F(CatalogueTest, DamagedSaveRowIsReadByItsBytesOrReplacedByThePreviousCopy) {
  struct Case {
    const char* name;
    const char* sql;        // what the damage did to the row
    int64_t balance;        // after the next start
    bool keptAside;         // the damaged text lies under a backup key
  };
  const std::vector<Case> cases = {
      {"type tag flipped", "UPDATE kv SET type = 5 WHERE key = 'Inventory'", 150, false},
      {"row key damaged", "UPDATE kv SET key = 'Invenkory' WHERE key = 'Inventory'", 100, false},
      {"row gone", "DELETE FROM kv WHERE key = 'Inventory'", 100, false},
      {"digit flipped",
       "UPDATE kv SET value = replace(value, '\"Balance\":150', '\"Balance\":750') "
       "WHERE key = 'Inventory'",
       100, true},
      {"key name flipped",
       "UPDATE kv SET value = replace(value, 'LevelConfigs', 'LevglConfigs') "
       "WHERE key = 'Inventory'",
       100, true},
      {"number instead of text", "UPDATE kv SET type = 1, value = 7 WHERE key = 'Inventory'", 100,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    Relaunch(rt);
    service().GiveCurrency("Coin", 100);
    const std::string first = stored();
    service().GetLevelProgress("hills")->ReachedDistance = 40;
    service().GiveCurrency("Coin", 50);
    EXPECT_EQ(store().GetString(InventoryStorage::kPreviousKey), first);
    RawSql(store().path(), c.sql);
    const auto damaged = store().GetRaw(InventoryStorage::kKey);
    rt.log().Clear();

    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), c.balance);
    EXPECT_EQ(service().GetLevelProgress("hills")->ReachedDistance, c.balance == 150 ? 40 : 0);
    if (c.balance == 100) {
      EXPECT_TRUE(rt.log().Contains("using the previous copy"));
    }
    auto backup = store().GetRaw(InventoryStorage::kBackupKey);
    EXPECT_EQ(backup.has_value(), c.keptAside);
    if (c.keptAside && backup && damaged) {
      EXPECT_EQ(backup->bytes, damaged->bytes);
    }

    service().GiveCurrency("Coin", 1);
    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), c.balance + 1);
    if (c.balance == 100) {
      EXPECT_EQ(store().GetString(InventoryStorage::kPreviousKey), first);
    }
  }
}

// A save without a checksum (from before them, or edited by hand) that holds what the record
// cannot carry keeps its original text aside before the first write; one that the record
// carries exactly raises no alarm.
TEST_F(CatalogueTest, UncheckedSaveWithTextTheRecordCannotCarryIsKeptBeforeTheFirstWrite) {
  const std::string exact =
      R"({"CurrencyBalances":[{"Id":"Coin","Balance":70}],"CarConfigs":[],)"
      R"("LevelConfigs":[{"Id":"hills","State":1,"ReachedDistance":250}]})";
  std::string damaged = exact;
  damaged.replace(damaged.find("LevelConfigs"), 12, "LevglConfigs");
  for (const auto& [text, kept] : {std::pair{exact, false}, std::pair{damaged, true}}) {
    SCOPED_TRACE(text);
    store().DeleteAll();
    store().SetString(InventoryStorage::kKey, text);
    rt.log().Clear();
    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 70);
    service().GiveCurrency("Coin", 1);
    EXPECT_EQ(store().HasKey(InventoryStorage::kBackupKey), kept);
    if (kept) {
      EXPECT_EQ(store().GetString(InventoryStorage::kBackupKey), damaged);
      EXPECT_TRUE(rt.log().Contains("kept the original text"));
    }
  }
}

// Texts that used to abort every later start: a number beyond double range (even under a key
// the reader ignores), nesting deep enough to exhaust the stack, and a huge value that went
// whole into the log. Each is refused cleanly, kept byte for byte, and logged in a short line.
TEST_F(CatalogueTest, StoredTextsThatCrashedTheParserAreKeptAndRefused) {
  auto nested = [](size_t depth, const std::string& open, const std::string& close) {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += open;
    s += "0";
    for (size_t i = 0; i < depth; ++i) s += close;
    return s;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"huge number under an unknown key", R"({"Extra":1e400,"CurrencyBalances":[]})"},
      {"huge number as a balance", R"({"CurrencyBalances":[{"Id":"Coin","Balance":-1e400}]})"},
      {"deep arrays", nested(100000, "[", "]")},
      {"deep objects under an unknown key",
       R"({"Extra":)" + nested(100000, R"({"a":)", "}") + "}"},
      {"huge value of the wrong kind",
       R"({"CurrencyBalances":")" + std::string(2 << 20, 'x') + R"("})"},
      {"huge text that breaks off", R"({"Extra":")" + std::string(2 << 20, 'x') + "\x01\"}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    store().DeleteAll();
    store().SetString(InventoryStorage::kKey, text);
    rt.log().Clear();
    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 0);
    EXPECT_EQ(store().GetString(InventoryStorage::kBackupKey), text);
    EXPECT_TRUE(rt.log().Contains("started a new one"));
    EXPECT_LT(LongestLine(rt.log()), 1000u);
  }
}

}  // namespace
}  // namespace rl::testing
