#include "engine/storage/key_value_store.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_database.h"

namespace rl {

namespace fs = std::filesystem;

namespace {

// The type tag kept next to each value. The numbers are on disk: never renumber.
enum class ValueType : int { Int = 1, Int64 = 2, Float = 3, String = 4 };

constexpr int kSchemaVersion = 1;
// How long the last writes may wait for another process's lock when the store closes.
constexpr int kCloseWaitMs = 10000;
// Rows carried over from a damaged file are held in memory first; a store is a few KiB.
constexpr size_t kSalvageLimitBytes = size_t{64} << 20;

// One transaction, so a crash never leaves a table without its version, nor a new store
// without the row that says it was created from nothing (KeyValueStore::kCreatedEmptyKey).
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv ("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  type  INTEGER NOT NULL,"
    "  value ANY"
    ") WITHOUT ROWID, STRICT;"
    "PRAGMA user_version = 1;"
    "INSERT INTO kv (key, type, value) VALUES ('(store created empty)', 1, 1);"
    "COMMIT;";

#ifdef __EMSCRIPTEN__
// The browser's SQLite is built without the WAL journal (its shared index has no shared
// memory to live in there) and one page runs the game, so the rollback journal does. What
// makes a commit outlast the tab is the copy of the data folder to IndexedDB after it.
constexpr const char* kJournalPragma = "PRAGMA journal_mode = DELETE;";
constexpr const char* kJournalMode = "delete";
constexpr const char* kJournalName = "rollback";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode = WAL;";
constexpr const char* kJournalMode = "wal";
constexpr const char* kJournalName = "WAL";
#endif

// The statements a store runs, by id. The first kTableStatements name the table.
enum StatementId { kGet, kHas, kPut, kDelete, kDeleteAll, kBegin, kCommit, kStatementCount };
constexpr int kTableStatements = kDeleteAll + 1;
constexpr const char* kStatementSql[kStatementCount] = {
    "SELECT type, value FROM kv WHERE key = ?1;",
    "SELECT 1 FROM kv WHERE key = ?1;",
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;",
    "DELETE FROM kv WHERE key = ?1;",
    "DELETE FROM kv;",
    "BEGIN IMMEDIATE;",
    "COMMIT;",
};

std::unique_ptr<KeyValueStore> g_main;
std::vector<std::string> g_companions;

// Finalizes on scope exit so that no early return leaks a statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// A stored value; texts and blobs both live in `data` as bytes.
struct Value {
  int tag = 0;
  std::variant<std::monostate, int64_t, double, std::string> data;
};

// One write not yet committed; no value means the key is deleted.
struct Write {
  std::string key;
  std::optional<Value> value;
};

enum class Access { Usable, Absent, Denied };

// Whether the file can be used at all, asked without anything that throws: a symlink loop or
// a folder the game may not search must not take the game down, and neither is damage.
Access CheckAccess(const std::string& file, std::string* problem) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    *problem = "cannot look at it: " + ec.message();
    return Access::Denied;
  }
  if (!fs::exists(st)) return Access::Absent;
  if (fs::is_directory(st)) {
    *problem = "it is a folder";
    return Access::Denied;
  }
  if (::access(file.c_str(), R_OK | W_OK) != 0) {
    *problem = std::string("no permission to read and write it: ") + std::strerror(errno);
    return Access::Denied;
  }
  return Access::Usable;
}

// A value as text: texts as they are, numbers in the decimal form SQLite itself would give.
std::string TextOf(const Value& v) {
  if (const auto* t = std::get_if<std::string>(&v.data)) return *t;
  if (const auto* i = std::get_if<int64_t>(&v.data)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v.data)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return "";
}

bool Exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// The rows of a store in a throwaway data folder (Platform::DataIsThrowaway). They end with
// the process, so nothing SQLite gives a store can matter for them (a file that outlasts the
// process, commits that outlast a crash, checks for damage, a lock shared with other
// processes), while starting its engine was most of what a short run spent on its save. One
// table per path, shared by every store open on that path and gone with the last of them, as
// connections to one database in memory would share it.
using Rows = std::unordered_map<std::string, Value>;

// The table for `name`; `*created` says whether it was made now.
std::shared_ptr<Rows> ThrowawayRows(const std::string& name, bool* created) {
  static std::unordered_map<std::string, std::weak_ptr<Rows>> tables;
  std::erase_if(tables, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<Rows>& slot = tables[name];
  std::shared_ptr<Rows> rows = slot.lock();
  *created = !rows;
  if (!rows) slot = rows = std::make_shared<Rows>();
  return rows;
}

}  // namespace

struct KeyValueStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  bool persistent = true;
  bool durable = true;   // commits wait for the disk
  // Set when the store lives in a throwaway folder: its rows, and no database at all.
  std::shared_ptr<Rows> rows;
  // Set once TryOpen has found (or made) our table; until then no statement is prepared.
  bool usable = false;
  // The statements, each prepared once (on first use, or all at once by Prepare) and kept.
  mutable sqlite3_stmt* statements[kStatementCount] = {};
  // Writes that could not be committed yet, oldest first, at most one per key.
  std::vector<Write> pending;
  bool pendingWipe = false;
  bool failedBefore = false;
  // Set when the last TryOpen found the file damaged (rather than foreign or unreadable).
  bool damaged = false;
  // Set when Open replaced a damaged file: rows may be missing.
  bool recovered = false;

  ~Impl() {
    if (db && (!pending.empty() || pendingWipe)) {
      sqlite3_busy_timeout(db, kCloseWaitMs);
      if (!Flush()) {
        std::string keys;
        for (const Write& w : pending) keys += (keys.empty() ? "" : ", ") + w.key;
        Log::Error("prefs store {}: closing with {} write(s) that could not be saved ({})", path,
                   pending.size(), pendingWipe && keys.empty() ? "delete all" : keys);
      }
    }
    Close();
  }

  void Close() {
    FinalizeStatements();
    usable = false;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  void FinalizeStatements() {
    for (sqlite3_stmt*& s : statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
  }

  // The statement, prepared on first use; nullptr (logged) when the store is not open or it
  // cannot be prepared.
  sqlite3_stmt* Stmt(StatementId id) const {
    sqlite3_stmt*& s = statements[id];
    if (s || !usable) return s;
    if (sqlite3_prepare_v3(db, kStatementSql[id], -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      Log::Error("prefs store {}: cannot prepare '{}': {}", path, kStatementSql[id], Error());
      sqlite3_finalize(s);
      s = nullptr;
    }
    return s;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    *error = msg ? msg : Error();
    sqlite3_free(msg);
    return false;
  }

  // One-value query used by the checks; nullopt with `error` set when it fails.
  std::optional<std::string> QueryText(const char* sql, std::string* error) {
    Statement s;
    if (sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) {
      *error = Error();
      return std::nullopt;
    }
    int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s.stmt, 0);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc == SQLITE_DONE) return std::string();
    *error = Error();
    return std::nullopt;
  }

  // Opens `path` and makes sure it is our store; false with `error` set when the file is not
  // usable as one (not a database, damaged, or some other program's tables).
  bool TryOpen(const std::string& file, std::string* error) {
    const DataDatabase::Target target = DataDatabase::For(
        file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    int rc = sqlite3_open_v2(target.name.c_str(), &db, target.flags, nullptr);
    damaged = false;
    usable = false;
    if (rc != SQLITE_OK) {
      *error = Error();
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    durable = !Platform::DataIsThrowaway();
    if (target.inMemory) return OpenInMemory(error);
    // Until the file is known to be good, closing must not checkpoint its journal into it:
    // a damaged store is kept exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game (or a crashed one's checkpoint) may hold the lock briefly.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // Only reads until the file is known to be ours: a foreign or damaged file is kept
    // exactly as it was found. The first statement reads the header, so a file that is not a
    // database at all fails here. The whole check, not the quick one: a row out of key order
    // passes the quick check and would hide a save.
    auto check = QueryText("PRAGMA integrity_check(1);", error);
    if (!check) return false;
    if (*check != "ok") {
      std::string detail = *check;
      std::replace(detail.begin(), detail.end(), '\n', ' ');
      if (detail.size() > 200) detail = detail.substr(0, 200) + "...";
      *error = "integrity check failed: " + detail;
      damaged = true;
      return false;
    }
    bool fresh = false;
    if (!CheckSchema(&fresh, error)) return false;
    if (!Exec(durable ? "PRAGMA synchronous = FULL;" : "PRAGMA synchronous = OFF;", error))
      return false;
    auto mode = QueryText(kJournalPragma, error);
    if (!mode) return false;
    if (mode != kJournalMode) {
      *error = fmt::format("cannot switch to the {} journal (got '{}')", kJournalName, *mode);
      return false;
    }
    if (fresh && !Exec(kCreateSchema, error)) return false;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    usable = Prepare(error);
    return usable;
  }

  // The rest of TryOpen for a database in memory. This process made it (a throwaway folder's
  // store, or the one a session falls back to), so nothing on a disk can have damaged it and
  // no other program wrote it: no integrity check, and the journal and sync settings mean
  // nothing without a file. An empty one is simply new. One that is not empty is held open by
  // another connection of this process and is checked like a file. Statements are prepared
  // as they are first needed: most sessions never delete.
  bool OpenInMemory(std::string* error) {
    bool fresh = IsEmpty();
    if (!fresh && !CheckSchema(&fresh, error)) return false;
    if (fresh && !Exec(kCreateSchema, error)) return false;
    usable = true;
    return true;
  }

  // Whether the database holds no page at all: asked of its file, so no statement runs.
  bool IsEmpty() const {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file)
      return false;
    // A private ":memory:" database has no file behind it and is new at every open.
    if (!file->pMethods) return true;
    sqlite3_int64 size = -1;
    return file->pMethods->xFileSize(file, &size) == SQLITE_OK && size == 0;
  }

  // True when the file holds our table (or nothing yet: `fresh`).
  bool CheckSchema(bool* fresh, std::string* error) {
    auto version = QueryText("PRAGMA user_version;", error);
    if (!version) return false;
    auto tables = QueryText("SELECT count(*) FROM sqlite_schema;", error);
    if (!tables) return false;
    if (*version == "0" && *tables == "0") {
      *fresh = true;
      return true;
    }
    if (*version != std::to_string(kSchemaVersion)) {
      *error = *version == "0" ? "holds tables that are not a prefs store"
                               : "unknown schema version " + *version;
      return false;
    }
    auto columns = QueryText(
        "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('kv') "
        "ORDER BY cid);",
        error);
    if (!columns) return false;
    if (*columns != "key,type,value") {
      *error = "unexpected schema (kv columns '" + *columns + "')";
      return false;
    }
    return true;
  }

  // Prepares every statement on the table now: a table that only looks like ours fails here,
  // while the file can still be kept aside, not at some later write.
  bool Prepare(std::string* error) {
    for (int id = 0; id < kTableStatements; ++id) {
      if (statements[id]) continue;
      if (sqlite3_prepare_v3(db, kStatementSql[id], -1, SQLITE_PREPARE_PERSISTENT, &statements[id],
                             nullptr) != SQLITE_OK) {
        *error = Error();
        return false;
      }
    }
    return true;
  }

  static Value ColumnValue(sqlite3_stmt* s, int tagColumn, int valueColumn) {
    Value v;
    v.tag = sqlite3_column_int(s, tagColumn);
    switch (sqlite3_column_type(s, valueColumn)) {
      case SQLITE_INTEGER: v.data = static_cast<int64_t>(sqlite3_column_int64(s, valueColumn)); break;
      case SQLITE_FLOAT: v.data = sqlite3_column_double(s, valueColumn); break;
      case SQLITE_NULL: break;
      default: {
        const void* bytes = sqlite3_column_blob(s, valueColumn);
        const int size = sqlite3_column_bytes(s, valueColumn);
        v.data = std::string(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
      }
    }
    return v;
  }

  // Every row of a damaged store that can still be read, while its file is open. Our own
  // table only: a foreign file gives nothing.
  std::vector<Write> Salvage() {
    std::vector<Write> rows;
    if (!db) return rows;
    Statement s;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv;", -1, &s.stmt, nullptr) != SQLITE_OK)
      return rows;
    size_t bytes = 0;
    while (sqlite3_step(s.stmt) == SQLITE_ROW && bytes < kSalvageLimitBytes) {
      if (sqlite3_column_type(s.stmt, 0) != SQLITE_TEXT || sqlite3_column_type(s.stmt, 1) != SQLITE_INTEGER)
        continue;
      const void* k = sqlite3_column_blob(s.stmt, 0);
      Write w;
      w.key.assign(k ? static_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
      w.value = ColumnValue(s.stmt, 1, 2);
      bytes += w.key.size() + static_cast<size_t>(sqlite3_column_bytes(s.stmt, 2));
      rows.push_back(std::move(w));
    }
    return rows;
  }

  // Keeps the unusable file and its journal files under a new name for whoever wants to look.
  // Returns the new name, or "" when the file could not be moved.
  std::string MoveAside(const std::string& reason) {
    Close();
    std::string target = path + ".corrupt-" + Timestamp();
    for (int n = 1; Exists(target); ++n) target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      Log::Error("prefs store {} is unusable ({}) and could not be moved aside: {}", path, reason,
                 ec.message());
      return "";
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code ignored;
      if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ignored);
    }
    Log::Error("prefs store {} is unusable ({}); moved it to {} and started a fresh store", path,
               reason, target);
    return target;
  }

  // The session runs on a store in memory, seeded with what `seedFrom` still holds (a file
  // the game may read but not write keeps showing the player's progress).
  void RunInMemory(const std::string& seedFrom) {
    Close();
    persistent = false;
    std::string error;
    if (!TryOpen(":memory:", &error)) {
      Log::Error("in-memory prefs store failed: {}", error);
      return;
    }
    if (seedFrom.empty() || ::access(seedFrom.c_str(), R_OK) != 0) return;
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(seedFrom.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      if (sqlite3_backup* b = sqlite3_backup_init(db, "main", source, "main")) {
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
      }
    }
    sqlite3_close_v2(source);
    // The copy brought the file's own statements' schema along; prepare against it again.
    FinalizeStatements();
    bool fresh = false;
    if (!CheckSchema(&fresh, &error) || (fresh && !Exec(kCreateSchema, &error)) || !Prepare(&error)) {
      Log::Error("prefs store {}: what it holds cannot be read ({}); starting empty", path, error);
      Close();
      TryOpen(":memory:", &error);
    }
  }

  void Open() {
    if (Platform::DataIsThrowaway() && path != ":memory:") {
      // A throwaway folder's store is rows in memory: no file to check or keep aside, no
      // database (ThrowawayRows). Named as the database in memory would be, so that one path
      // spelled two ways is one store.
      bool created = false;
      rows = ThrowawayRows(DataDatabase::For(path, 0).name, &created);
      if (created) rows->emplace(kCreatedEmptyKey, Value{static_cast<int>(ValueType::Int), int64_t{1}});
      durable = false;
      return;
    }
    if (DataDatabase::For(path, 0).inMemory) {
      std::string error;
      if (TryOpen(path, &error)) return;
      Log::Error("prefs store {} cannot be opened in memory ({}); starting empty", path, error);
      RunInMemory("");
      return;
    }
    std::string problem;
    const Access access = CheckAccess(path, &problem);
    if (access == Access::Denied) {
      Log::Error("prefs store {} cannot be used ({}); it is kept as it is and this session's "
                 "settings will not be saved",
                 path, problem);
      RunInMemory(path);
      return;
    }
    std::string error;
    if (TryOpen(path, &error)) return;
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
    // A store another process holds locked is fine, only busy; one we may not open is not
    // ours to replace: never move a good save aside.
    const bool notDamage = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM ||
                           code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
                           code == SQLITE_AUTH || code == SQLITE_READONLY;
    if (notDamage || !Exists(path)) {
      Close();
      if (access == Access::Usable) {
        Log::Error("prefs store {} cannot be opened ({}); it is kept as it is and this "
                   "session's settings will not be saved",
                   path, error);
        RunInMemory(path);
        return;
      }
    } else {
      recovered = true;
      std::vector<Write> rows = damaged ? Salvage() : std::vector<Write>();
      if (MoveAside(error).empty()) {
        RunInMemory("");
        return;
      }
      std::string second;
      if (!Exists(path) && TryOpen(path, &second)) {
        Carry(std::move(rows));
        return;
      }
      if (!second.empty()) error = second;
    }
    // The data folder is unusable: keep the game running on a store that lives in memory.
    Log::Error("prefs store {} cannot be opened ({}); this session's settings will not be saved",
               path, error);
    RunInMemory("");
  }

  void Carry(std::vector<Write> rows) {
    if (rows.empty()) return;
    const size_t n = rows.size();
    pending = std::move(rows);
    if (Flush()) Log::Error("prefs store {}: carried {} readable row(s) over from the damaged file", path, n);
  }

  void BindKey(sqlite3_stmt* s, const std::string& key) const {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }

  static void BindValue(sqlite3_stmt* s, int column, const Value& v) {
    if (const auto* i = std::get_if<int64_t>(&v.data)) sqlite3_bind_int64(s, column, *i);
    else if (const auto* d = std::get_if<double>(&v.data)) sqlite3_bind_double(s, column, *d);
    else if (const auto* t = std::get_if<std::string>(&v.data))
      sqlite3_bind_text(s, column, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(s, column);
  }

  // Steps one bound write statement; true when it ran.
  bool Run(sqlite3_stmt* s) {
    if (!s) return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  // Commits every pending write in one transaction. On failure nothing is lost: the writes
  // stay pending (and readable) for the next try.
  bool Flush() {
    if (pending.empty() && !pendingWipe) return true;
    if (rows) {
      if (pendingWipe) rows->clear();
      for (Write& w : pending) {
        if (w.value) rows->insert_or_assign(std::move(w.key), std::move(*w.value));
        else rows->erase(w.key);
      }
      pending.clear();
      pendingWipe = false;
      Platform::NotifyDataWritten();
      return true;
    }
    if (!usable) return false;
    std::string error;
    bool ok = Run(Stmt(kBegin));
    if (ok && pendingWipe) ok = Run(Stmt(kDeleteAll));
    for (size_t i = 0; ok && i < pending.size(); ++i) {
      const Write& w = pending[i];
      sqlite3_stmt* s = Stmt(w.value ? kPut : kDelete);
      if (!s) {
        ok = false;
        break;
      }
      BindKey(s, w.key);
      if (w.value) {
        sqlite3_bind_int(s, 2, w.value->tag);
        BindValue(s, 3, *w.value);
      }
      ok = Run(s);
    }
    if (ok) ok = Run(Stmt(kCommit));
    if (!ok) {
      if (error.empty()) error = Error();
      std::string ignored;
      if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK;", &ignored);
      failedBefore = true;
      Log::Error("prefs store {}: {} write(s) ({}{}) could not be committed ({}); kept in memory "
                 "and tried again with the next write",
                 path, pending.size() + (pendingWipe ? 1 : 0), pendingWipe ? "delete all " : "",
                 pending.empty() ? "" : "'" + pending.back().key + "'...", error);
      return false;
    }
    if (failedBefore) Log::Info("prefs store {}: the writes kept in memory are saved now", path);
    failedBefore = false;
    pending.clear();
    pendingWipe = false;
    if (persistent) Platform::NotifyDataWritten();
    return true;
  }

  void Enqueue(Write w) {
    std::erase_if(pending, [&](const Write& p) { return p.key == w.key; });
    pending.push_back(std::move(w));
  }

  // nullopt: nothing pending for the key; an empty inner value: deleted.
  std::optional<std::optional<Value>> Pending(const std::string& key) const {
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      if (it->key == key) return it->value;
    if (pendingWipe) return std::optional<Value>();
    return std::nullopt;
  }

  // The key's value, pending or stored.
  std::optional<Value> Read(const std::string& key) const {
    if (auto p = Pending(key)) return *p;
    if (rows) {
      const auto it = rows->find(key);
      return it == rows->end() ? std::nullopt : std::optional<Value>(it->second);
    }
    sqlite3_stmt* get = Stmt(kGet);
    if (!get) return std::nullopt;
    BindKey(get, key);
    std::optional<Value> out;
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) out = ColumnValue(get, 0, 1);
    else if (rc != SQLITE_DONE) Log::Error("prefs store {}: reading '{}' failed: {}", path, key, Error());
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return out;
  }

  // The value when the key holds one of type `want`.
  std::optional<Value> Find(const std::string& key, ValueType want) const {
    auto v = Read(key);
    if (!v || v->tag != static_cast<int>(want)) return std::nullopt;
    return v;
  }

  void Put(const std::string& key, ValueType type, decltype(Value::data) data) {
    Enqueue(Write{key, Value{static_cast<int>(type), std::move(data)}});
    Flush();
  }
};

KeyValueStore& KeyValueStore::Main() {
  if (!g_main) {
    g_main = std::make_unique<KeyValueStore>((fs::path(Platform::DataPath()) / "prefs.db").string());
    // Writes still waiting for a lock get their last chance at exit, while the log still works.
    static bool registered = (std::atexit([] { CloseMain(); }), true);
    (void)registered;
  }
  return *g_main;
}

void KeyValueStore::CloseMain() { g_main.reset(); }

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->Open();
}

KeyValueStore::~KeyValueStore() = default;

namespace {
template <class T>
const T* As(const std::optional<Value>& v) {
  return v ? std::get_if<T>(&v->data) : nullptr;
}
}  // namespace

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  const auto v = impl_->Find(key, ValueType::Int);
  const auto* n = As<int64_t>(v);
  return n ? static_cast<int>(*n) : defaultValue;
}

int64_t KeyValueStore::GetInt64(const std::string& key, int64_t defaultValue) const {
  const auto v = impl_->Find(key, ValueType::Int64);
  const auto* n = As<int64_t>(v);
  return n ? *n : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto v = impl_->Find(key, ValueType::Float);
  if (!v) return defaultValue;
  // SQLite keeps a NaN as NULL; give back what was stored.
  if (std::holds_alternative<std::monostate>(v->data)) return std::numeric_limits<float>::quiet_NaN();
  if (const auto* d = As<double>(v)) return static_cast<float>(*d);
  if (const auto* i = As<int64_t>(v)) return static_cast<float>(*i);
  return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = impl_->Find(key, ValueType::String);
  return v ? TextOf(*v) : defaultValue;
}

std::optional<KeyValueStore::Raw> KeyValueStore::GetRaw(const std::string& key) const {
  auto v = impl_->Read(key);
  if (!v) return std::nullopt;
  Raw raw;
  raw.typeTag = v->tag;
  raw.isText = std::holds_alternative<std::string>(v->data);
  raw.bytes = TextOf(*v);
  return raw;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  impl_->Put(key, ValueType::Int, int64_t{value});
}

void KeyValueStore::SetInt64(const std::string& key, int64_t value) {
  impl_->Put(key, ValueType::Int64, value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) impl_->Put(key, ValueType::Float, std::monostate{});
  else impl_->Put(key, ValueType::Float, static_cast<double>(value));
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  impl_->Put(key, ValueType::String, value);
}

void KeyValueStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [key, value] : values)
    impl_->Enqueue(Write{key, Value{static_cast<int>(ValueType::String), value}});
  impl_->Flush();
}

bool KeyValueStore::HasKey(const std::string& key) const {
  if (auto p = impl_->Pending(key)) return p->has_value();
  if (impl_->rows) return impl_->rows->contains(key);
  sqlite3_stmt* s = impl_->Stmt(kHas);
  if (!s) return false;
  impl_->BindKey(s, key);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error("prefs store {}: looking up '{}' failed: {}", impl_->path, key, impl_->Error());
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  // In the same transaction: a key deleted on purpose is never taken for one lost with a file.
  if (key != kCreatedEmptyKey && HasKey(kCreatedEmptyKey))
    impl_->Enqueue(Write{kCreatedEmptyKey, std::nullopt});
  impl_->Enqueue(Write{key, std::nullopt});
  impl_->Flush();
}

void KeyValueStore::DeleteAll() {
  // The companions go first: a crash between the two then leaves a store that still holds
  // everything (the wipe simply did not happen), never a wiped store beside an old copy.
  if (impl_->persistent) {
    const fs::path folder = fs::path(impl_->path).parent_path();
    for (const std::string& name : g_companions) {
      std::string error;
      if (!AtomicFile::Remove((folder / name).string(), &error))
        Log::Error("prefs store {}: deleting every value, {}", impl_->path, error);
    }
  }
  impl_->recovered = false;
  impl_->pending.clear();
  impl_->pendingWipe = true;
  impl_->Flush();
}

bool KeyValueStore::IsPersistent() const { return impl_->persistent; }
bool KeyValueStore::IsDurable() const { return impl_->persistent && impl_->durable; }

bool KeyValueStore::RecoveredFromDamage() const { return impl_->recovered; }
bool KeyValueStore::CreatedEmpty() const { return impl_->persistent && HasKey(kCreatedEmptyKey); }

void KeyValueStore::AddCompanionFile(const std::string& fileName) {
  if (std::find(g_companions.begin(), g_companions.end(), fileName) == g_companions.end())
    g_companions.push_back(fileName);
}

size_t KeyValueStore::PendingWrites() const {
  return impl_->pending.size() + (impl_->pendingWipe ? 1 : 0);
}

const std::string& KeyValueStore::path() const { return impl_->path; }

}  // namespace rl
