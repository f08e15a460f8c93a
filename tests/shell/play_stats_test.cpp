// Play statistics in the store, and the analytics outbox with its bound parameters.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/app/platform.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/app_stat.h"

namespace rl {
namespace {

// The played time is wall-clock time: a headless loop makes up its frame times, so here ten
// seconds of frames pass while the clock says two.
double g_clock = 0;
// Passed to Time::SetSteadyClock, so wall-clock time stands still until a test assigns g_clock.
double FakeClock() { return g_clock; }

// Played time is read three times: 0 before a quit, 2 after the first (102 - 100), and still 2
// after the second, so a repeated quit must add nothing.
TEST(AppStatTest, CountsLaunchesAndAddsPlayedTimeOnlyOnAnOrderlyQuit) {
  g_clock = 100;
  Time::SetSteadyClock(FakeClock);
  {
    // The runtime gets an inner block so that its destructor, which reports the quit once more,
    // still runs under the fake clock.
    TestRuntime rt;
    rt.NewScene();
    World::Get().CreateObject("AppStat")->AddComponent<AppStat>();
    rt.Frame();
    EXPECT_EQ(AppStat::SessionsCount(), 1);
    EXPECT_FLOAT_EQ(AppStat::PlayedTime(), 0.0f) << "no time before the first quit";
    rt.Seconds(10.0);
    g_clock = 102;
    rt.app().NotifyQuit();
    EXPECT_NEAR(AppStat::PlayedTime(), 2.0f, 0.05f);
    rt.app().NotifyQuit();  // the loop and the destructor both report the quit
    EXPECT_NEAR(AppStat::PlayedTime(), 2.0f, 0.05f) << "one quit counted twice";
    // The object was created in the scene from NewScene; finding it in the persistent scene shows
    // that AppStat moved it there, out of reach of scene changes.
    EXPECT_EQ(World::Get().FindObjectOfType<AppStat>()->gameObject()->scene(),
              &World::Get().PersistentScene());
  }
  // The clock hook is static and would leak into later tests. The checks above are EXPECT, which
  // carry on after a failure, so this line is still reached.
  Time::SetSteadyClock(nullptr);
}

TEST(AppStatTest, CountersReadThenWriteTheStoredValue) {
  TestRuntime rt;
  EXPECT_EQ(AppStat::CompletedGameplaySessions(), 0);
  AppStat::CompleteGameplaySession();
  AppStat::CompleteGameplaySession();
  EXPECT_EQ(AppStat::CompletedGameplaySessions(), 2);
  // Reading by key pins the name under which the count is saved; the default of -1 tells a missing
  // key from a stored 0.
  EXPECT_EQ(KeyValueStore::Main().GetInt("AppStatCompletedGameplaySessions", -1), 2);

  AppStat::AddIntCounter("Fresh", 5, 10);  // absent: the default is the base
  EXPECT_EQ(AppStat::GetIntValue("Fresh", 0), 15);
  AppStat::AddFloatCounter("FreshF", 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(AppStat::GetFloatValue("FreshF", 0), 1.5f);
  AppStat::SetStringValue("RatePopupCount", 20);  // the integer overload
  EXPECT_EQ(AppStat::GetIntValue("RatePopupCount", 6), 20);
  AppStat::SetStringValue("RatePopupStatus", "Never");
  EXPECT_EQ(AppStat::GetStringValue("RatePopupStatus", "Later"), "Never");
}

class AnalyticsTest : public ::testing::Test {
 protected:
  TestRuntime rt;
};

TEST_F(AnalyticsTest, EventsLandInTheOutboxInOrderWithTypedJsonParameters) {
  AnalyticsManager::LogEvent("FinishRestart");
  AnalyticsManager::LogEvent("OpenCar", "CarName", std::string("buggy"));
  AnalyticsManager::LogEvent("ComleteLevel" + std::string("meadow"), "Result",
                             std::string("UpsideDown"), "Distance", int64_t{432});
  auto events = AnalyticsManager::Outbox();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "FinishRestart");
  EXPECT_EQ(events[0].parameters, "{}");
  EXPECT_EQ(events[1].parameters, R"({"CarName":"buggy"})");
  EXPECT_EQ(events[2].name, "ComleteLevelmeadow");
  // ordered_json keeps the keys as they stand in the text; plain json would sort them, put
  // Distance before Result and defeat the order check below.
  auto params = nlohmann::ordered_json::parse(events[2].parameters);
  EXPECT_EQ(params["Result"], "UpsideDown");
  ASSERT_TRUE(params["Distance"].is_number_integer()) << "the distance must stay an integer";
  EXPECT_EQ(params["Distance"], 432);
  EXPECT_EQ(params.begin().key(), "Result") << "parameters keep the order they were given";
  EXPECT_GT(events[2].time, 1.6e9);
  EXPECT_LT(events[0].id, events[1].id);
}

TEST_F(AnalyticsTest, OutsideTextIsStoredVerbatimAndNeverRunAsSql) {
  // Pasted into a statement, the quote would end the string literal. As a bound value it is only
  // data, and the later event can be stored because the table is still there.
  const std::string hostile = "x', 0); DROP TABLE outbox; --";
  AnalyticsManager::LogEvent(hostile, "name\"}", std::string("va'lue\n\x01"));
  AnalyticsManager::LogEvent("After");
  auto events = AnalyticsManager::Outbox();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, hostile);
  auto params = nlohmann::json::parse(events[0].parameters);
  EXPECT_EQ(params["name\"}"], "va'lue\n\x01");
}

TEST_F(AnalyticsTest, TheOutboxIsAnOrdinaryDatabaseInTheDataFolder) {
  AnalyticsManager::LogEvent("StartLevel", "LevelName", std::string("dunes"), "CarName",
                             std::string("rover"));
  AnalyticsManager::Close();  // an uploader opens the file on its own
  sqlite3* db = nullptr;
  // Without the create flag the open fails on a missing file, so SQLITE_OK also shows that the
  // outbox is at this path.
  ASSERT_EQ(sqlite3_open_v2((Platform::DataPath() + "analytics.db").c_str(), &db,
                            SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT event, parameters FROM outbox", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "StartLevel");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
               R"({"LevelName":"dunes","CarName":"rover"})");
  // The text pointers compared above belong to the statement and die with it, and sqlite3_close
  // refuses a connection that still has an unfinalised statement.
  sqlite3_finalize(q);
  sqlite3_close(db);
  FILE* out = std::tmpfile();
  EXPECT_EQ(AnalyticsManager::PrintOutbox(out), 1u);
  std::fclose(out);
}

// Nothing sends the outbox yet, so it must not grow without end: past its cap the oldest
// events go, and the outbox counts how many it dropped.
TEST_F(AnalyticsTest, AFullOutboxDropsTheOldestEventsAndCountsThem) {
  AnalyticsManager::LogEvent("First");
  AnalyticsManager::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((Platform::DataPath() + "analytics.db").c_str(), &db), SQLITE_OK);
  // Counts from 2 up to the cap, so together with First the table holds exactly kOutboxCap rows.
  // The fillers carry time 0, earlier than First, which makes age by time and age by insertion
  // differ.
  const std::string fill =
      "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(AnalyticsManager::kOutboxCap) +
      ") INSERT INTO outbox (time, event, parameters) SELECT 0, 'Filler' || i, '{}' FROM n;";
  ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  AnalyticsManager::LogEvent("Newest");
  AnalyticsManager::LogEvent("Newer still");
  auto events = AnalyticsManager::Outbox();
  ASSERT_EQ(events.size(), AnalyticsManager::kOutboxCap);
  // Two events past the cap push out First and Filler2. Were the oldest picked by time, fillers
  // would go instead and First would still be stored.
  EXPECT_EQ(events.front().name, "Filler3");
  EXPECT_EQ(events.back().name, "Newer still");
  EXPECT_EQ(AnalyticsManager::DroppedEvents(), 2);
}

// AnalyticsManager is used through static calls, so it has to let go of the first runtime's
// database before the second runtime asks for the outbox.
TEST(AnalyticsFolderTest, AFreshDataFolderGetsAFreshOutbox) {
  { TestRuntime rt; AnalyticsManager::LogEvent("One"); }
  TestRuntime rt;
  EXPECT_TRUE(AnalyticsManager::Outbox().empty()) << "events leaked into another data folder";
}

}  // namespace
}  // namespace rl
