#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include <bit>
#include <chrono>
#include <thread>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/testing/test_files.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorruptCopies(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(e.path().string());
  }
  return out;
}

// Runs `body` in a child process as an unprivileged user (root reads every file, so a denial
// needs somebody else) and gives back its exit code.
int InChildAsNobody(const std::function<int()>& body) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return rt.dataDir() + "prefs.db"; }
  TestRuntime rt;
};

// Each key keeps the type it was written with; reading it as another type gives the
// caller's default. One row per written type, checked through every getter.
TEST_F(KeyValueStoreTest, TypedKeysAnswerOnlyTheirOwnType) {
  struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> set;
    int asInt;
    int64_t asInt64;
    float asFloat;
    std::string asString;
  };
  constexpr int dI = -7;
  constexpr int64_t dL = -70;
  constexpr float dF = -7.5f;
  const std::string dS = "dflt";
  const std::vector<Case> cases = {
      {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, 42, dL, dF, dS},
      {"int64", [](KeyValueStore& s) { s.SetInt64("k", 42); }, dI, 42, dF, dS},
      {"float", [](KeyValueStore& s) { s.SetFloat("k", 0.25f); }, dI, dL, 0.25f, dS},
      {"string", [](KeyValueStore& s) { s.SetString("k", "42"); }, dI, dL, dF, "42"},
      {"empty string", [](KeyValueStore& s) { s.SetString("k", ""); }, dI, dL, dF, ""},
      {"int then string", [](KeyValueStore& s) { s.SetInt("k", 1); s.SetString("k", "x"); },
       dI, dL, dF, "x"},
      {"string then float", [](KeyValueStore& s) { s.SetString("k", "x"); s.SetFloat("k", 2.0f); },
       dI, dL, 2.0f, dS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore store(DbPath());
    store.DeleteAll();
    c.set(store);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", dI), c.asInt);
    EXPECT_EQ(store.GetInt64("k", dL), c.asInt64);
    EXPECT_EQ(store.GetFloat("k", dF), c.asFloat);
    EXPECT_EQ(store.GetString("k", dS), c.asString);
  }
}

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaultsAndDeletesRemoveOnlyTheirKey) {
  KeyValueStore store(DbPath());
  EXPECT_FALSE(store.HasKey("lang"));
  EXPECT_EQ(store.GetString("lang", "none"), "none");
  EXPECT_EQ(store.GetInt("SfxVolume"), 0);
  EXPECT_EQ(store.GetFloat("MusicVolume", 1.0f), 1.0f);

  store.SetString("lang", "de");
  store.SetInt("RatePopupCount", 3);
  store.SetFloat("MusicVolume", 0.5f);
  store.DeleteKey("lang");
  store.DeleteKey("never-set");  // harmless
  EXPECT_FALSE(store.HasKey("lang"));
  EXPECT_EQ(store.GetString("lang", "none"), "none");
  EXPECT_EQ(store.GetInt("RatePopupCount"), 3);

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("RatePopupCount"));
  EXPECT_FALSE(store.HasKey("MusicVolume"));
  store.SetInt("RatePopupCount", 4);  // still usable after wiping
  EXPECT_EQ(store.GetInt("RatePopupCount"), 4);
}

TEST_F(KeyValueStoreTest, ExtremeValuesSurviveReopening) {
  const int64_t big = std::numeric_limits<int64_t>::max();
  const int64_t small = std::numeric_limits<int64_t>::min();
  std::string binary("a\0b\xff\xfe", 5);
  std::string longText(1 << 20, 'x');
  longText.front() = '{';
  {
    KeyValueStore store(DbPath());
    store.SetInt64("big", big);
    store.SetInt64("small", small);
    store.SetInt64("past32", int64_t{1} << 40);
    store.SetInt("intMin", std::numeric_limits<int>::min());
    store.SetFloat("tiny", 1e-38f);
    store.SetFloat("huge", std::numeric_limits<float>::max());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("binary", binary);
    store.SetString("long", longText);
    store.SetString("utf8", "Привет, Dünya ğş");
  }
  KeyValueStore store(DbPath());
  EXPECT_EQ(store.GetInt64("big"), big);
  EXPECT_EQ(store.GetInt64("small"), small);
  EXPECT_EQ(store.GetInt64("past32"), int64_t{1} << 40);
  EXPECT_EQ(store.GetInt("intMin"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_EQ(store.GetString("binary"), binary);
  EXPECT_EQ(store.GetString("long"), longText);
  EXPECT_EQ(store.GetString("utf8"), "Привет, Dünya ğş");
}

// Keys come from save data and other outside text: they are values to SQLite, never SQL, and
// LIKE wildcards match nothing but themselves.
TEST_F(KeyValueStoreTest, KeysWithSqlTextStayPlainKeys) {
  const std::vector<std::string> keys = {
      "'; DROP TABLE kv; --", "a'b", "a\"b", "%", "_", "*", "key with spaces", "",
      "x' OR '1'='1", "ключ", std::string("nul\0inside", 10), "nul",
  };
  KeyValueStore store(DbPath());
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100);
  }
  store.DeleteKey("%");
  store.DeleteKey("x' OR '1'='1");
  EXPECT_FALSE(store.HasKey("%"));
  EXPECT_FALSE(store.HasKey("x' OR '1'='1"));
  EXPECT_EQ(store.GetInt("_", -1), 104);
  EXPECT_EQ(store.GetInt("a'b", -1), 101);
  EXPECT_FALSE(store.HasKey("%%"));
  EXPECT_FALSE(store.HasKey("nu_"));
}

// The promise behind "every set is committed": a process killed the instant a set returns
// keeps the value when the next process opens the store.
// A player's store waits for the disk on every commit and outlasts the process. One in a
// throwaway folder (an autopilot run's, deleted at exit) is kept in memory: it writes no file,
// keeps what it was given while it is open, and is a store like any other to the game (fresh,
// persistent: nothing failed), only not durable.
TEST_F(KeyValueStoreTest, OnlyAThrowawayFolderSkipsTheDisk) {
  {
    KeyValueStore store(DbPath());
    EXPECT_TRUE(store.IsDurable());
    store.SetInt("runs", 3);
  }
  EXPECT_EQ(KeyValueStore(DbPath()).GetInt("runs", 0), 3);

  const std::string throwaway = rt.dataDir() + "throwaway.db";
  Platform::SetDataThrowaway(true);
  {
    KeyValueStore store(throwaway);
    EXPECT_FALSE(store.IsDurable());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.CreatedEmpty());
    store.SetInt("runs", 4);
    EXPECT_EQ(store.GetInt("runs", 0), 4);
    for (const auto& e : fs::directory_iterator(rt.dataDir()))
      EXPECT_FALSE(e.path().filename().string().starts_with("throwaway.db")) << e.path();
  }
  Platform::SetDataThrowaway(false);
  EXPECT_FALSE(fs::exists(throwaway));
}

// A run that keeps everything in memory names no folder at all: none is made for it (nor for
// any throwaway path: whoever names one makes it), its store still keeps its rows, and a writer
// nobody expected fails rather than writing somewhere, since the folder can never be made.
TEST_F(KeyValueStoreTest, WithNoDataFolderTheStoreKeepsItsRowsAndNothingElseCanBeWritten) {
  const std::string unmade = rt.dataDir() + "unmade/";
  Platform::SetDataPath(unmade);
  Platform::SetDataThrowaway(true);
  EXPECT_EQ(Platform::DataPath(), unmade);
  EXPECT_FALSE(fs::exists(unmade)) << "a throwaway folder is made by whoever names it";

  ASSERT_TRUE(Platform::UseNoDataFolder());
  const std::string dir = Platform::DataPath();
  EXPECT_TRUE(Platform::DataIsThrowaway());
  {
    KeyValueStore store(dir + "prefs.db");
    EXPECT_FALSE(store.IsDurable());
    EXPECT_TRUE(store.CreatedEmpty());
    store.SetInt("runs", 5);
    EXPECT_EQ(store.GetInt("runs", 0), 5);
  }
  std::error_code ec;
  EXPECT_FALSE(fs::create_directories(dir, ec)) << dir << " could be made";
  EXPECT_TRUE(ec);
  std::FILE* stray = std::fopen((dir + "stray.txt").c_str(), "wb");
  EXPECT_EQ(stray, nullptr) << "a file could be written in " << dir;
  if (stray) std::fclose(stray);
  EXPECT_FALSE(fs::exists(dir));
  Platform::SetDataThrowaway(false);
  Platform::SetDataPath(rt.dataDir());
}

// A throwaway folder's store keeps its rows in memory without a database: every value, key
// and overwrite reads back through every getter exactly as from the file, read by a second
// store on the same path while the first is open.
TEST_F(KeyValueStoreTest, AThrowawayStoreAnswersAsTheFileDoes) {
  const std::string binary("a\0b\xff\xfe", 5);
  const std::string nulKey("nul\0inside", 10);
  const std::vector<std::function<void(KeyValueStore&)>> writes = {
      [](KeyValueStore& s) { s.SetInt("int", std::numeric_limits<int>::min()); },
      [](KeyValueStore& s) { s.SetInt64("big", std::numeric_limits<int64_t>::max()); },
      [](KeyValueStore& s) { s.SetInt64("small", std::numeric_limits<int64_t>::min()); },
      [](KeyValueStore& s) { s.SetFloat("tiny", 1e-38f); },
      [](KeyValueStore& s) { s.SetFloat("inf", -std::numeric_limits<float>::infinity()); },
      [](KeyValueStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
      [](KeyValueStore& s) { s.SetFloat("minus zero", -0.0f); },
      [](KeyValueStore& s) { s.SetFloat("whole", 2.0f); },
      [&](KeyValueStore& s) { s.SetString("binary", binary); },
      [](KeyValueStore& s) { s.SetString("", "empty key"); },
      [](KeyValueStore& s) { s.SetString("empty", ""); },
      [&](KeyValueStore& s) { s.SetString(nulKey, "Привет"); },
      [](KeyValueStore& s) { s.SetStrings({{"a", "1"}, {"b", "2"}, {"a", "3"}}); },
      [](KeyValueStore& s) { s.SetInt("retyped", 1); s.SetString("retyped", "x"); },
      [](KeyValueStore& s) { s.SetString("gone", "x"); s.DeleteKey("gone"); },
  };
  const std::vector<std::string> keys = {"int", "big", "small", "tiny", "inf", "nan", "minus zero",
                                         "whole", "binary", "", "empty", nulKey, "nul", "a", "b",
                                         "retyped", "gone", "never-set", KeyValueStore::kCreatedEmptyKey};
  auto bits = [](float f) { return std::isnan(f) ? std::string("nan") : std::to_string(std::bit_cast<uint32_t>(f)); };
  auto answers = [&](const std::string& path) {
    KeyValueStore writer(path);
    for (const auto& write : writes) write(writer);
    KeyValueStore reader(path);
    std::vector<std::string> out;
    for (const std::string& k : keys) {
      const auto raw = reader.GetRaw(k);
      out.push_back(fmt::format("{}: has {} int {} int64 {} float {} string '{}' raw {}", k, reader.HasKey(k),
                                reader.GetInt(k, -7), reader.GetInt64(k, -70), bits(reader.GetFloat(k, -7.5f)),
                                reader.GetString(k, "dflt"),
                                raw ? fmt::format("{} {} '{}'", raw->typeTag, raw->isText, raw->bytes) : "none"));
    }
    out.push_back(fmt::format("created empty {}", reader.CreatedEmpty()));
    return out;
  };
  const std::vector<std::string> fromFile = answers(DbPath());
  Platform::SetDataThrowaway(true);
  const std::vector<std::string> inMemory = answers(rt.dataDir() + "throwaway.db");
  Platform::SetDataThrowaway(false);
  EXPECT_EQ(inMemory, fromFile);
  EXPECT_FALSE(fs::exists(rt.dataDir() + "throwaway.db"));
}

// Two stores open on one throwaway path are one store, as two on one file are: each sees the
// other's writes and deletes at once, the second open neither wipes nor re-marks what the
// first holds, and it lasts while one of them is open.
TEST_F(KeyValueStoreTest, StoresOnOneThrowawayPathShareWhatTheyHold) {
  const std::string path = rt.dataDir() + "throwaway.db";
  Platform::SetDataThrowaway(true);
  {
    KeyValueStore first(path);
    first.SetString("lang", "de");
    first.DeleteKey("never-set");
    {
      KeyValueStore second(path);
      EXPECT_EQ(second.GetString("lang"), "de");
      EXPECT_FALSE(second.CreatedEmpty()) << "the second open made it anew";
      second.SetInt("runs", 2);
      second.DeleteKey("lang");
      EXPECT_EQ(first.GetInt("runs"), 2);
      EXPECT_FALSE(first.HasKey("lang"));
      first.DeleteAll();
      EXPECT_FALSE(second.HasKey("runs"));
      second.SetFloat("volume", 0.5f);
    }
    EXPECT_EQ(first.GetFloat("volume"), 0.5f) << "closing one store kept what the other holds";
    EXPECT_EQ(first.PendingWrites(), 0u);
  }
  KeyValueStore again(path);
  EXPECT_TRUE(again.CreatedEmpty());
  EXPECT_FALSE(again.HasKey("volume"));
  Platform::SetDataThrowaway(false);
  EXPECT_FALSE(rt.log().Contains("prefs store")) << "no store logged a problem";
}

TEST_F(KeyValueStoreTest, ValueSurvivesProcessKilledRightAfterSet) {
  const std::string path = DbPath();
  {
    KeyValueStore before(path);
    before.SetInt("counter", 1);
  }
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Child: its own connection, a burst of writes, then death with no cleanup at all.
    KeyValueStore store(path);
    for (int i = 2; i <= 50; ++i) store.SetInt("counter", i);
    store.SetString("Inventory", "{\"CurrencyBalance\":[{\"Id\":\"Coin\",\"Balance\":1234}]}");
    store.SetInt64("AppStatPlayedTime", int64_t{1} << 33);
    raise(SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited normally with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  KeyValueStore after(path);
  EXPECT_EQ(after.GetInt("counter"), 50);
  // The file says WAL to any reader, so the journal mode is the database's, not a session's.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode;", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(raw);
  EXPECT_EQ(after.GetString("Inventory"),
            "{\"CurrencyBalance\":[{\"Id\":\"Coin\",\"Balance\":1234}]}");
  EXPECT_EQ(after.GetInt64("AppStatPlayedTime"), int64_t{1} << 33);
}

// An unusable file is kept aside byte for byte, the game gets a working empty store, and the
// log says what happened.
TEST_F(KeyValueStoreTest, UnusableDatabaseIsMovedAsideAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const std::string& p) { WriteFile(p, "this is not a database at all, "
                                                          "just text a crash left behind\n"); }},
      {"foreign schema",
       [](const std::string& p) { RawSql(p, "CREATE TABLE scores (name TEXT, points INT);"); }},
      {"newer schema version",
       [](const std::string& p) {
         RawSql(p, "CREATE TABLE kv (key TEXT PRIMARY KEY, type INT, value ANY); "
                   "PRAGMA user_version = 9;");
       }},
      {"damaged pages",
       [](const std::string& p) {
         { KeyValueStore good(p); }
         // Enough rows for many pages, in one transaction rather than 2000 fsyncs.
         RawSql(p, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO kv SELECT 'key' || i, 4, hex(randomblob(100)) FROM n; "
                   "PRAGMA wal_checkpoint(TRUNCATE);");
         std::string bytes = ReadFile(p);
         ASSERT_GT(bytes.size(), 8192u);
         // Wreck the b-tree page headers of every page after the first (4 KiB pages).
         for (size_t i = 4096; i < bytes.size(); i += 4096)
           for (size_t j = 0; j < 12 && i + j < bytes.size(); ++j) bytes[i + j] = '\x5a';
         WriteFile(p, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = DbPath();
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    for (const auto& old : CorruptCopies(rt.dataDir())) fs::remove(old);
    c.make(path);
    const std::string original = ReadFile(path);
    rt.log().Clear();

    {
      KeyValueStore store(path);
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetString("lang", "fr");
      EXPECT_EQ(store.GetString("lang"), "fr");
    }
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetString("lang"), "fr");

    auto copies = CorruptCopies(rt.dataDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    EXPECT_TRUE(rt.log().Contains("moved it to " + copies[0])) << c.name;
  }
}

// Damage found at open: the file and its journal go aside exactly as found (closing does not
// checkpoint the journal into them), the whole check catches a row out of key order that the
// quick one passes, and what can still be read comes along into the fresh store.
TEST_F(KeyValueStoreTest, DamagedStoreGoesAsideUntouchedAndReadableRowsComeAlong) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    bool journal;  // the damaged store has a journal with commits not yet in the file
  };
  const std::vector<Case> cases = {
      {"row out of key order",
       [](const std::string& p) {
         std::string bytes = ReadFile(p);
         const size_t at = bytes.find("Zebra");
         ASSERT_NE(at, std::string::npos);
         bytes.replace(at, 5, "Aaaaa");
         WriteFile(p, bytes);
       },
       false},
      {"damaged pages under a journal",
       [](const std::string& p) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; "
                                    "UPDATE kv SET value = 'fresh' WHERE key = 'Inventory';",
                                nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
         ASSERT_TRUE(fs::exists(p + "-wal"));
         std::string bytes = ReadFile(p);
         for (size_t i = 4096; i < bytes.size(); i += 4096)
           for (size_t j = 0; j < 12 && i + j < bytes.size(); ++j) bytes[i + j] = '\x5a';
         WriteFile(p, bytes);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = DbPath();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    for (const auto& old : CorruptCopies(rt.dataDir())) fs::remove(old);
    {
      KeyValueStore good(path);
      good.SetString("Apple", "a");
      good.SetString("Inventory", "{}");
      good.SetString("Zebra", "z");
    }
    RawSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO kv SELECT 'pad' || i, 4, hex(randomblob(60)) FROM n; "
                 "PRAGMA wal_checkpoint(TRUNCATE);");
    c.damage(path);
    const std::string original = ReadFile(path);
    const std::string journal = c.journal ? ReadFile(path + "-wal") : "";

    KeyValueStore store(path);
    auto copies = CorruptCopies(rt.dataDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    if (c.journal) {
      EXPECT_EQ(ReadFile(copies[0] + "-wal"), journal);
    } else {
      EXPECT_EQ(store.GetString("Inventory"), "{}");
      EXPECT_TRUE(rt.log().Contains("carried"));
    }
    store.SetString("lang", "fr");
    EXPECT_EQ(store.GetString("lang"), "fr");
  }
}

// A row whose type tag was damaged still gives its bytes to whoever recovers it.
TEST_F(KeyValueStoreTest, RawReadGivesTheBytesWhateverTheTag) {
  KeyValueStore store(DbPath());
  store.SetString("text", "{\"a\":1}");
  store.SetInt64("number", 1234567890123);
  RawSql(DbPath(), "UPDATE kv SET type = 5 WHERE key = 'text'; UPDATE kv SET type = 9 WHERE key = 'number';");
  EXPECT_EQ(store.GetString("text", "default"), "default");
  auto text = store.GetRaw("text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->typeTag, 5);
  EXPECT_TRUE(text->isText);
  EXPECT_EQ(text->bytes, "{\"a\":1}");
  auto number = store.GetRaw("number");
  ASSERT_TRUE(number);
  EXPECT_FALSE(number->isText);
  EXPECT_EQ(number->bytes, "1234567890123");
  EXPECT_FALSE(store.GetRaw("absent"));
}

// Another process holding the lock delays a write; it is never dropped: it reads back at once
// and is committed with the next write, or at close once the lock is free.
TEST_F(KeyValueStoreTest, WriteThatFindsTheStoreLockedIsKeptAndCommittedLater) {
  const std::string path = DbPath();
  sqlite3* other = nullptr;
  auto lock = [&] {
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE kv SET value = 1 WHERE key = 'none';",
                           nullptr, nullptr, nullptr), SQLITE_OK);
  };
  auto unlock = [&] {
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  };
  auto store = std::make_unique<KeyValueStore>(path);
  store->SetString("Inventory", "old");
  lock();
  store->SetString("Inventory", "at quit");
  EXPECT_EQ(store->GetString("Inventory"), "at quit");
  EXPECT_EQ(store->PendingWrites(), 1u);
  EXPECT_TRUE(rt.log().Contains("kept in memory"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    unlock();
  });
  store.reset();
  release.join();
  EXPECT_EQ(KeyValueStore(path).GetString("Inventory"), "at quit");
}

// What the game may not touch is not damage: nothing is moved aside or replaced, the session
// runs in memory (showing what it could read), and the file stays as it was.
TEST_F(KeyValueStoreTest, StoreTheGameMayNotUseIsKeptAndTheSessionRunsInMemory) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& dir)> make;  // gives the store's path
    bool readable;
  };
  chmod(rt.dataDir().c_str(), 0711);
  const std::vector<Case> cases = {
      {"symlink loop",
       [](const std::string& dir) {
         fs::create_symlink(dir + "prefs.db", dir + "prefs.db");
         return dir + "prefs.db";
       },
       false},
      {"folder that cannot be searched",
       [](const std::string& dir) {
         fs::create_directory(dir + "locked");
         { KeyValueStore(dir + "locked/prefs.db").SetString("lang", "de"); }
         chown((dir + "locked").c_str(), 65534, 65534);
         chmod((dir + "locked").c_str(), 0600);
         return dir + "locked/prefs.db";
       },
       false},
      {"file without permission",
       [](const std::string& dir) {
         { KeyValueStore(dir + "prefs.db").SetString("lang", "de"); }
         chmod((dir + "prefs.db").c_str(), 0000);
         return dir + "prefs.db";
       },
       false},
      {"read-only file",
       [](const std::string& dir) {
         { KeyValueStore(dir + "prefs.db").SetString("lang", "de"); }
         chmod((dir + "prefs.db").c_str(), 0444);
         return dir + "prefs.db";
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = rt.dataDir() + "case" + std::to_string(&c - cases.data()) + "/";
    fs::create_directory(dir);
    const std::string path = c.make(dir);
    chown(dir.c_str(), 65534, 65534);
    auto snapshot = [&] {
      std::error_code ec;
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename();
        // Reading a journaled store may add its index files beside it; they are not the save.
        if (!name.ends_with("-shm") && !name.ends_with("-wal")) names.push_back(name);
      }
      std::sort(names.begin(), names.end());
      std::error_code ignored;
      if (fs::is_regular_file(path, ignored)) names.push_back(ReadFile(path));
      return names;
    };
    const auto before = snapshot();
    const int code = InChildAsNobody([&] {
      LogCapture log;
      KeyValueStore store(path);
      if (store.IsPersistent()) return 1;
      if (store.GetString("lang", "none") != (c.readable ? "de" : "none")) return 2;
      store.SetString("lang", "it");
      if (store.GetString("lang") != "it") return 3;
      if (!log.Contains("kept as it is")) return 4;
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(snapshot(), before);
    chmod((dir + "locked").c_str(), 0700);
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) {
      chmod(path.c_str(), 0600);
      EXPECT_EQ(KeyValueStore(path).GetString("lang", "none"), "de");
    }
  }
}

TEST_F(KeyValueStoreTest, EmptyFileIsAFreshStoreNotACorruptOne) {
  WriteFile(DbPath(), "");
  KeyValueStore store(DbPath());
  store.SetInt("SfxVolume", 1);
  EXPECT_EQ(store.GetInt("SfxVolume"), 1);
  EXPECT_TRUE(CorruptCopies(rt.dataDir()).empty());
  EXPECT_FALSE(rt.log().Contains("unusable"));
}

// Whether a key missing now may have been lost to damage: only after a damaged file was
// replaced, and no longer once everything has been deleted on purpose.
TEST_F(KeyValueStoreTest, RecoveredFromDamageSaysWhenRowsMayBeMissing) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool recovered;
  };
  const std::vector<Case> cases = {
      {"no file", [](const std::string&) {}, false},
      {"an empty file", [](const std::string& p) { WriteFile(p, ""); }, false},
      {"an intact store", [](const std::string& p) { KeyValueStore(p).SetString("lang", "de"); },
       false},
      {"garbage", [](const std::string& p) { WriteFile(p, std::string(600, '#')); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(rt.dataDir())) fs::remove_all(e.path());
    c.make(DbPath());
    KeyValueStore store(DbPath());
    EXPECT_EQ(store.RecoveredFromDamage(), c.recovered);
    store.DeleteAll();
    EXPECT_FALSE(store.RecoveredFromDamage());
  }
}

// Whether every key may have been lost with the store's file: a store created from nothing
// says so, in every later session too, until something is deleted from it on purpose. A store
// that was there (one from before the mark, made here by hand) never says so.
TEST_F(KeyValueStoreTest, CreatedEmptyLastsUntilTheFirstDelete) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool created;
  };
  const std::vector<Case> cases = {
      {"no file", [](const std::string&) {}, true},
      {"an empty file", [](const std::string& p) { WriteFile(p, ""); }, true},
      {"a database without the table", [](const std::string& p) { RawSql(p, "CREATE TABLE t (x); DROP TABLE t;"); }, true},
      {"a store from before the mark",
       [](const std::string& p) {
         RawSql(p, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "value ANY) WITHOUT ROWID, STRICT; PRAGMA user_version = 1;");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(rt.dataDir())) fs::remove_all(e.path());
    c.make(DbPath());
    {
      KeyValueStore store(DbPath());
      EXPECT_EQ(store.CreatedEmpty(), c.created);
      store.SetString("lang", "de");
      EXPECT_EQ(store.CreatedEmpty(), c.created);
    }
    // A session killed before anyone asked leaves the next one the same answer.
    EXPECT_EQ(KeyValueStore(DbPath()).CreatedEmpty(), c.created);
    for (const auto& wipe : std::vector<std::function<void(KeyValueStore&)>>{
             [](KeyValueStore& s) { s.DeleteKey("never-set"); },
             [](KeyValueStore& s) { s.DeleteAll(); }}) {
      {
        KeyValueStore store(DbPath());
        wipe(store);
        EXPECT_FALSE(store.CreatedEmpty());
      }
      EXPECT_FALSE(KeyValueStore(DbPath()).CreatedEmpty());
    }
  }
  // A store in memory keeps nothing on the disk to have been lost.
  EXPECT_FALSE(KeyValueStore(rt.dataDir() + "missing/prefs.db").CreatedEmpty());
}

// A companion file beside the store goes with DeleteAll, before the keys; a file that is not a
// companion, and the companion beside another store's folder, stay.
TEST_F(KeyValueStoreTest, DeleteAllRemovesTheCompanionFilesBesideTheStore) {
  KeyValueStore::AddCompanionFile("copy-of-a-value.txt");
  const std::string other = rt.dataDir() + "other/";
  fs::create_directories(other);
  for (const std::string& f :
       {rt.dataDir() + "copy-of-a-value.txt", rt.dataDir() + "notes.txt", other + "copy-of-a-value.txt"})
    WriteFile(f, "kept");
  KeyValueStore store(DbPath());
  store.SetString("lang", "de");
  store.DeleteKey("lang");
  EXPECT_TRUE(fs::exists(rt.dataDir() + "copy-of-a-value.txt")) << "only DeleteAll removes it";
  store.DeleteAll();
  EXPECT_FALSE(fs::exists(rt.dataDir() + "copy-of-a-value.txt"));
  EXPECT_TRUE(fs::exists(rt.dataDir() + "notes.txt"));
  EXPECT_TRUE(fs::exists(other + "copy-of-a-value.txt"));
  store.DeleteAll();  // nothing left to remove is no error
  EXPECT_FALSE(rt.log().Contains("deleting every value"));
}

TEST_F(KeyValueStoreTest, RepeatedCorruptionKeepsEveryOldFile) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(DbPath(), "garbage round " + std::to_string(round) + std::string(600, '#'));
    fs::remove(DbPath() + "-wal");
    fs::remove(DbPath() + "-shm");
    KeyValueStore store(DbPath());
    store.SetInt("round", round);
  }
  auto copies = CorruptCopies(rt.dataDir());
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& c : copies) contents.push_back(ReadFile(c).substr(0, 15));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage round 0", "garbage round 1",
                                                "garbage round 2"}));
}

// With no usable folder the game keeps running; the session's values live in memory.
TEST_F(KeyValueStoreTest, UnreachableFolderFallsBackToMemory) {
  const std::string path = rt.dataDir() + "missing/deeper/prefs.db";
  KeyValueStore store(path);
  store.SetInt("SfxVolume", 1);
  EXPECT_EQ(store.GetInt("SfxVolume"), 1);
  EXPECT_TRUE(rt.log().Contains("will not be saved"));
  EXPECT_FALSE(fs::exists(rt.dataDir() + "missing"));
}

// Every committed write is announced once, after the commit (the browser copies the data
// folder to IndexedDB then, so what it copies must already hold the write); a write that
// could not be committed, or one into a store kept in memory, announces nothing.
TEST_F(KeyValueStoreTest, EachCommittedWriteIsAnnouncedOnceAfterItsCommit) {
  std::vector<std::string> seen;  // what a second connection read from the file at each call
  std::string watched;
  auto readBack = [&](const std::string& path) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1;", -1, &q, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, watched.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
  };
  const std::string path = DbPath();
  Platform::SetDataWrittenHandler([&] { seen.push_back(readBack(path)); });
  struct Clear {
    ~Clear() { Platform::SetDataWrittenHandler(nullptr); }
  } clear;

  struct Case {
    const char* what;
    std::function<void(KeyValueStore&)> write;
    const char* key;
    std::vector<std::string> announced;
  };
  const Case cases[] = {
      {"one int", [](KeyValueStore& s) { s.SetInt("Coins", 42); }, "Coins", {"42"}},
      {"one text", [](KeyValueStore& s) { s.SetString("Inventory", "{}"); }, "Inventory", {"{}"}},
      {"three texts in one transaction",
       [](KeyValueStore& s) { s.SetStrings({{"A", "1"}, {"B", "2"}, {"Ghost", "g"}}); }, "Ghost",
       {"g"}},
      {"a delete", [](KeyValueStore& s) { s.DeleteKey("Coins"); }, "Coins", {"<none>"}},
      {"delete all", [](KeyValueStore& s) { s.DeleteAll(); }, "Inventory", {"<none>"}},
  };
  KeyValueStore store(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    watched = c.key;
    c.write(store);
    EXPECT_EQ(seen, c.announced);
  }

  // Locked by another connection: kept in memory, nothing announced until it is committed.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM kv WHERE key = 'none';", nullptr,
                         nullptr, nullptr), SQLITE_OK);
  seen.clear();
  watched = "Late";
  store.SetString("Late", "kept");
  EXPECT_TRUE(seen.empty());
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.SetString("Next", "x");
  EXPECT_EQ(seen, std::vector<std::string>{"kept"});

  // A store in memory has no files to copy.
  seen.clear();
  KeyValueStore inMemory(rt.dataDir() + "missing/deeper/prefs.db");
  inMemory.SetInt("SfxVolume", 1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(KeyValueStoreTest, MainStoreLivesInTheDataFolderAndReopensAfterClose) {
  KeyValueStore& main = KeyValueStore::Main();
  EXPECT_EQ(fs::path(main.path()), fs::path(rt.dataDir()) / "prefs.db");
  main.SetString("GameplayContextCarId", "Jeep");
  EXPECT_EQ(&KeyValueStore::Main(), &main);
  KeyValueStore::CloseMain();
  EXPECT_EQ(KeyValueStore::Main().GetString("GameplayContextCarId"), "Jeep");
}

TEST(KeyValueStoreRuntimeTest, EachRuntimeGetsItsOwnMainStore) {
  {
    TestRuntime first;
    KeyValueStore::Main().SetInt("AppStatSessionsCount", 5);
  }
  TestRuntime second;
  EXPECT_FALSE(KeyValueStore::Main().HasKey("AppStatSessionsCount"));
  EXPECT_EQ(KeyValueStore::Main().path(), second.dataDir() + "prefs.db");
}

TEST(KeyValueStoreRuntimeTest, MainRecoversFromAGarbageSaveFile) {
  TestRuntime rt;
  WriteFile(rt.dataDir() + "prefs.db", std::string(4096, '\x01'));
  EXPECT_EQ(KeyValueStore::Main().GetString("lang", "none"), "none");
  KeyValueStore::Main().SetString("lang", "en");
  EXPECT_EQ(KeyValueStore::Main().GetString("lang"), "en");
  EXPECT_EQ(CorruptCopies(rt.dataDir()).size(), 1u);
  EXPECT_TRUE(rt.log().Contains("started a fresh store"));
}

}  // namespace
}  // namespace rl
