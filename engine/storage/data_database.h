#pragma once
// Opening an SQLite database that lives in the player's data folder.
//
// In a folder that is thrown away at exit (Platform::DataIsThrowaway: an autopilot run, a
// script on a fresh save) nothing written has to reach the disk, so the database is kept in
// memory instead of in the file: same schema, same statements, same transactions, and every
// connection of the process that opens the same path sees the same database (SQLite's
// "memdb" store, shared by name), as connections to one file would. It lasts while one of
// them is open. Anywhere else the file itself is opened.
#include <string>

struct sqlite3;

namespace rl {

namespace DataDatabase {
// The name and flags to hand to sqlite3_open_v2 for the database at `path`. ":memory:" is
// passed through as it is.
struct Target {
  std::string name;
  int flags = 0;
  bool inMemory = false;
};
Target For(const std::string& path, int flags);

// sqlite3_open_v2 on For(path, flags); `*db` is set as sqlite3_open_v2 sets it.
int Open(const std::string& path, sqlite3** db, int flags);
}  // namespace DataDatabase

}  // namespace rl
