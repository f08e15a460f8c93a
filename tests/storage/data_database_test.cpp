#include "engine/storage/data_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/app/platform.h"

namespace rl {
namespace {

int Count(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t;", -1, &s, nullptr) != SQLITE_OK) return -1;
  const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return n;
}

// In a throwaway folder a path names one database in memory: a second connection by the same
// path sees it, and paths that differ only by characters a URI gives a meaning to ('?', '#',
// '%', a space) name different databases. Each path gets as many rows as its place in the
// list, then every path is read back on a fresh connection.
TEST(DataDatabaseTest, AThrowawayPathNamesOneSharedDatabaseInMemory) {
  Platform::SetDataThrowaway(true);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const std::vector<std::string> paths = {"/no/such/folder/a.db",  "/no/such/folder/a?b.db",
                                          "/no/such/folder/a#b.db", "/no/such/folder/a%3Fb.db",
                                          "/no/such/folder/a b.db", "no/such/folder/a.db"};
  std::vector<sqlite3*> open;
  for (size_t i = 0; i < paths.size(); ++i) {
    sqlite3* db = nullptr;
    ASSERT_EQ(DataDatabase::Open(paths[i], &db, flags), SQLITE_OK) << paths[i];
    open.push_back(db);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (x);", nullptr, nullptr, nullptr), SQLITE_OK) << paths[i];
    for (size_t r = 0; r < i; ++r) sqlite3_exec(db, "INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    sqlite3* again = nullptr;
    ASSERT_EQ(DataDatabase::Open(paths[i], &again, flags), SQLITE_OK) << paths[i];
    EXPECT_EQ(Count(again), static_cast<int>(i)) << paths[i];
    sqlite3_close(again);
  }
  for (sqlite3* db : open) sqlite3_close(db);
  Platform::SetDataThrowaway(false);
  EXPECT_FALSE(DataDatabase::For(paths[0], flags).inMemory) << "a player's folder opens the file";
}

}  // namespace
}  // namespace rl
