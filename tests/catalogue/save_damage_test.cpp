// Saves that meet bit rot and bad data: every damaged save is either read or kept byte for
// byte, the previous good copy steps in, and no stored text can take the game down.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/core/world.h"
#include "engine/testing/test_files.h"
#include "game/catalogue/inventory_file_copy.h"
#include "game/catalogue/inventory_json.h"

namespace rl::testing {
namespace {

// Ends the live service and starts a new one from the store, as a relaunch would.
void Relaunch(TestRuntime& rt) {
  rt.world().DestroyImmediate(InventoryService::Instance()->gameObject());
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
    // Without the file beside the store, as a store from before that file had.
    std::filesystem::remove(InventoryFileCopy::PathBeside(store()));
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

// The save's copy in the file beside the store, for what the store's own two copies cannot
// survive: damage that takes both of them, or the file's header, at once.
class FileCopyTest : public CatalogueTest {
 protected:
  std::string copyPath() { return InventoryFileCopy::PathBeside(store()); }

  // A fresh store and file copy, then two saves: the current copy holds 150 coins and a best
  // of 40 m, the previous one 100 coins; the file copy holds the current one.
  void SaveTwice() {
    store().DeleteAll();
    std::filesystem::remove(copyPath());
    Relaunch(rt);
    service().GiveCurrency("Coin", 100);
    service().GetLevelProgress("hills")->ReachedDistance = 40;
    service().GiveCurrency("Coin", 50);
    ASSERT_EQ(ReadFile(copyPath()), InventoryFileCopy::Encode(stored()));
    Relaunch(rt);
  }
};

// The store's database damaged while the game is not running.
void DamageClosedStore(const std::string& path, const std::function<void(std::string&)>& damage) {
  KeyValueStore::CloseMain();
  std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 4096u);
  damage(bytes);
  WriteFile(path, bytes);
}

TEST_F(FileCopyTest, StepsInWhenTheStoreHasNoCopyItCanRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string& db)> damage;
    bool movedAside;  // the store found its file damaged and replaced it
  };
  const std::vector<Case> cases = {
      {"both copies fail their checksums",
       [](const std::string& db) {
         RawSql(db,
                "UPDATE kv SET value = replace(value, '\"Balance\":1', '\"Balance\":9') "
                "WHERE key IN ('Inventory', 'InventoryPrevious')");
       },
       false},
      {"both copies are no texts",
       [](const std::string& db) {
         RawSql(db, "UPDATE kv SET type = 1, value = 7 "
                    "WHERE key IN ('Inventory', 'InventoryPrevious')");
       },
       false},
      {"the database header is gone",
       [](const std::string& db) {
         DamageClosedStore(db, [](std::string& b) { std::fill_n(b.begin(), 100, '\0'); });
       },
       true},
      {"every page after the first is damaged",
       [](const std::string& db) {
         DamageClosedStore(db, [](std::string& b) {
           for (size_t i = 4096; i < b.size(); i += 4096)
             for (size_t j = 0; j < 12 && i + j < b.size(); ++j) b[i + j] = '\x5a';
         });
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwice();
    const std::string kept = ReadFile(copyPath());
    const std::string db = store().path();  // a copy: a closed store takes its own along
    c.damage(db);
    rt.log().Clear();

    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 150);
    EXPECT_EQ(service().GetLevelProgress("hills")->ReachedDistance, 40);
    EXPECT_TRUE(rt.log().Contains("using the copy kept in " + copyPath()));
    EXPECT_EQ(rt.log().Contains("moved it to"), c.movedAside);
    EXPECT_FALSE(rt.log().Contains("started a new one"));
    // The copy went back into the store at once: the next start needs no file.
    EXPECT_EQ(InventoryFileCopy::Encode(stored()), kept);
    std::filesystem::remove(copyPath());
    Relaunch(rt);
    KeyValueStore::CloseMain();
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 150);
  }
}

// Only the current copy damaged, its checksum intact: the file holds the text that checksum
// was taken of, so the newest save (150 coins) comes back, not the previous one (100). A file
// of another save (its text not matching) leaves the previous copy to step in.
TEST_F(FileCopyTest, HoldingTheDamagedSaveItselfItWinsOverThePreviousCopy) {
  struct Case {
    const char* name;
    bool fileOfAnotherSave;
    int64_t balance;
  };
  const std::vector<Case> cases = {{"the file holds the damaged save", false, 150},
                                   {"the file holds another save", true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwice();
    if (c.fileOfAnotherSave)
      WriteFile(copyPath(), InventoryFileCopy::Encode(store().GetString(
                                InventoryStorage::kPreviousKey)));
    RawSql(store().path(),
           "UPDATE kv SET value = replace(value, '\"Balance\":150', '\"Balance\":750') "
           "WHERE key = 'Inventory'");
    rt.log().Clear();
    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), c.balance);
    EXPECT_EQ(rt.log().Contains("the same save"), !c.fileOfAnotherSave);
    EXPECT_TRUE(store().GetRaw(InventoryStorage::kBackupKey).has_value());
    // Back in the store: the next start reads it without the file.
    std::filesystem::remove(copyPath());
    Relaunch(rt);
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), c.balance);
  }
}

// A damaged copy is told from a good one by its header and is never read; it is left as it
// is until the next save replaces it. The store stays the primary: while it can read a copy
// of its own, the file is not even looked at.
TEST_F(FileCopyTest, UnusableCopyIsRecognisedAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(std::string& bytes)> damage;
    const char* problem;  // what the log says of it
  };
  const std::vector<Case> cases = {
      {"a digit of the text flipped",
       [](std::string& b) { b.replace(b.find("\"Balance\":150"), 13, "\"Balance\":950"); },
       "the checksum does not match"},
      {"a newer layout",
       [](std::string& b) { b.replace(b.find(" 1 "), 3, " 2 "); }, "layout version is 2"},
      {"cut short", [](std::string& b) { b.resize(b.size() - 5); }, "its header says"},
      {"no header", [](std::string& b) { b.erase(0, b.find('\n') + 1); }, "no header line"},
      {"another file's header", [](std::string& b) { b.replace(0, 9, "Something"); },
       "not a save copy's"},
      {"empty", [](std::string& b) { b.clear(); }, "no header line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool storeReadable : {true, false}) {
      SCOPED_TRACE(storeReadable ? "store readable" : "store unreadable");
      SaveTwice();
      std::string bytes = ReadFile(copyPath());
      c.damage(bytes);
      WriteFile(copyPath(), bytes);
      if (!storeReadable)
        RawSql(store().path(), "UPDATE kv SET type = 1, value = 7 "
                               "WHERE key IN ('Inventory', 'InventoryPrevious')");
      rt.log().Clear();

      EXPECT_EQ(service().GetCurrencyBalance("Coin"), storeReadable ? 150 : 0);
      EXPECT_EQ(rt.log().Contains(c.problem), !storeReadable) << c.problem;
      EXPECT_EQ(rt.log().Contains("started a new one"), !storeReadable);
      EXPECT_FALSE(rt.log().Contains("using the copy kept in"));
      EXPECT_EQ(ReadFile(copyPath()), bytes);
      service().GiveCurrency("Coin", 1);
      EXPECT_EQ(ReadFile(copyPath()), InventoryFileCopy::Encode(stored()));
    }
  }
}

// The store's database lost while the game is not running (a storage clean-up, a crash right
// after creating it): the store starts afresh and the game goes on from the copy, which goes
// back into the store at once. Also when a session was killed after the new store got its
// first values but before the save was read. A save deleted on purpose stays deleted.
TEST_F(FileCopyTest, TheStoresFileLostTheGameGoesOnFromTheCopy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& db)> lose;
    int64_t balance;
  };
  auto gone = [](const std::string& db) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  };
  const std::vector<Case> cases = {
      {"the file gone", gone, 150},
      {"the file empty",
       [&](const std::string& db) {
         gone(db);
         WriteFile(db, "");
       },
       150},
      {"the file gone, then a session killed before the save was read",
       [&](const std::string& db) {
         gone(db);
         KeyValueStore(db).SetString("lang", "de");
       },
       150},
      {"the save deleted on purpose, then the file gone",
       [&](const std::string& db) {
         gone(db);
         KeyValueStore(db).DeleteKey(InventoryStorage::kKey);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwice();
    const std::string kept = ReadFile(copyPath());
    const std::string db = store().path();
    KeyValueStore::CloseMain();
    c.lose(db);
    rt.log().Clear();

    EXPECT_EQ(service().GetCurrencyBalance("Coin"), c.balance);
    EXPECT_EQ(service().GetLevelProgress("hills")->ReachedDistance, c.balance ? 40 : 0);
    EXPECT_EQ(rt.log().Contains("The store's file was missing or empty; using the copy kept in " +
                                copyPath()),
              c.balance != 0);
    EXPECT_FALSE(rt.log().Contains("started a new one"));
    if (c.balance == 0) continue;
    EXPECT_EQ(InventoryFileCopy::Encode(stored()), kept);
    std::filesystem::remove(copyPath());
    Relaunch(rt);
    KeyValueStore::CloseMain();
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 150);
  }
}

// A new player's store has no copy beside it: it starts empty without a word; a damaged copy
// beside a new store is said, and left as it is.
TEST_F(FileCopyTest, ANewStoreWithoutAUsableCopyStartsEmpty) {
  for (const bool damagedCopy : {false, true}) {
    SCOPED_TRACE(damagedCopy ? "a damaged copy" : "no copy");
    SaveTwice();
    std::string bytes = ReadFile(copyPath());
    bytes.resize(bytes.size() - 5);
    const std::string db = store().path();
    KeyValueStore::CloseMain();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
    if (damagedCopy) WriteFile(copyPath(), bytes);
    else std::filesystem::remove(copyPath());
    rt.log().Clear();
    EXPECT_EQ(service().GetCurrencyBalance("Coin"), 0);
    EXPECT_EQ(rt.log().Contains("started a new one"), damagedCopy);
    EXPECT_FALSE(rt.log().Contains("using the copy kept in"));
    EXPECT_EQ(std::filesystem::exists(copyPath()), damagedCopy);
    if (damagedCopy) {
      EXPECT_EQ(ReadFile(copyPath()), bytes);
    }
  }
}

// A store that is intact and holds no save is a new player's or a reset one's: whatever the
// file beside it holds, the game starts empty, and the next save replaces the file.
TEST_F(FileCopyTest, AnIntactStoreWithoutASaveStartsEmpty) {
  SaveTwice();
  const std::string kept = ReadFile(copyPath());
  store().DeleteAll();
  rt.log().Clear();
  EXPECT_EQ(service().GetCurrencyBalance("Coin"), 0);
  EXPECT_FALSE(rt.log().Contains("using the copy kept in"));
  EXPECT_EQ(ReadFile(copyPath()), kept);
  service().GiveCurrency("Coin", 3);
  EXPECT_EQ(ReadFile(copyPath()), InventoryFileCopy::Encode(stored()));
  EXPECT_NE(stored().find("\"Balance\":3}"), std::string::npos) << stored();
}

// The file holds the last save the store has committed, never one still waiting in memory:
// a save that finds the store locked by another process leaves the file as it was.
TEST_F(FileCopyTest, FollowsOnlyCommittedSaves) {
  SaveTwice();
  const std::string committed = ReadFile(copyPath());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store().path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE kv SET value = 1 WHERE key = 'none';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  service().GiveCurrency("Coin", 5);
  EXPECT_GT(store().PendingWrites(), 0u);
  EXPECT_EQ(ReadFile(copyPath()), committed);
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  service().GiveCurrency("Coin", 1);
  EXPECT_EQ(store().PendingWrites(), 0u);
  EXPECT_EQ(ReadFile(copyPath()), InventoryFileCopy::Encode(stored()));
  EXPECT_NE(stored().find("\"Balance\":156}"), std::string::npos) << stored();
}

}  // namespace
}  // namespace rl::testing
