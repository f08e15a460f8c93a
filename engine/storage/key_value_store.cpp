#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/app/platform.h"
#include "engine/core/log.h"

namespace rl {

namespace fs = std::filesystem;

namespace {

// The type tag kept next to each value. The numbers are on disk: never renumber.
enum class ValueType : int { Int = 1, Int64 = 2, Float = 3, String = 4 };

constexpr int kSchemaVersion = 1;

// One transaction, so a crash never leaves a table without its version.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv ("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  type  INTEGER NOT NULL,"
    "  value ANY"
    ") WITHOUT ROWID, STRICT;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

std::unique_ptr<KeyValueStore> g_main;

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

}  // namespace

struct KeyValueStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* del_all = nullptr;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &has, &put, &del, &del_all}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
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
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
      *error = Error();
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game (or a crashed one's checkpoint) may hold the lock briefly.
    sqlite3_busy_timeout(db, 2000);
    // Only reads until the file is known to be ours: a foreign or damaged file is kept
    // exactly as it was found. The first statement reads the header, so a file that is not a
    // database at all fails here.
    auto check = QueryText("PRAGMA quick_check;", error);
    if (!check) return false;
    if (*check != "ok") {
      std::string detail = *check;
      std::replace(detail.begin(), detail.end(), '\n', ' ');
      if (detail.size() > 200) detail = detail.substr(0, 200) + "...";
      *error = "integrity check failed: " + detail;
      return false;
    }
    bool fresh = false;
    if (!CheckSchema(&fresh, error)) return false;
    auto mode = QueryText("PRAGMA journal_mode = WAL;", error);
    if (!mode) return false;
    if (mode != "wal" && !(file == ":memory:" && mode == "memory")) {
      *error = "cannot switch to the WAL journal (got '" + *mode + "')";
      return false;
    }
    if (!Exec("PRAGMA synchronous = FULL;", error)) return false;
    if (fresh && !Exec(kCreateSchema, error)) return false;
    return Prepare(error);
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

  bool Prepare(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get, "SELECT type, value FROM kv WHERE key = ?1;"},
        {&has, "SELECT 1 FROM kv WHERE key = ?1;"},
        {&put,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;"},
        {&del, "DELETE FROM kv WHERE key = ?1;"},
        {&del_all, "DELETE FROM kv;"},
    };
    for (auto& [stmt, sql] : statements) {
      if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
        *error = Error();
        return false;
      }
    }
    return true;
  }

  // Keeps the unusable file (and its journal) under a new name for whoever wants to look.
  void MoveAside(const std::string& reason) {
    Close();
    std::string target = path + ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(target); ++n)
      target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      Log::Error("prefs store {} is unusable ({}) and could not be moved aside: {}", path, reason,
                 ec.message());
      return;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code ignored;
      if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    Log::Error("prefs store {} is unusable ({}); moved it to {} and started a fresh store", path,
               reason, target);
  }

  void Open() {
    std::string error;
    if (TryOpen(path, &error)) return;
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
    // A store another process holds locked is fine, only busy: never move a good save aside.
    const bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM;
    if (transient || !fs::exists(path)) {
      Close();
    } else {
      MoveAside(error);
    }
    std::string second;
    if (!fs::exists(path) && TryOpen(path, &second)) return;
    // The data folder is unusable: keep the game running on a store that lives in memory.
    Close();
    Log::Error("prefs store {} cannot be opened ({}); this session's settings will not be saved",
               path, second.empty() ? error : second);
    std::string ignored;
    if (!TryOpen(":memory:", &ignored)) Log::Error("in-memory prefs store failed: {}", ignored);
  }

  void BindKey(sqlite3_stmt* s, const std::string& key) const {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }

  // Runs a write statement whose parameters are bound; one statement is one transaction.
  void RunWrite(sqlite3_stmt* s, const char* what, const std::string& key) {
    if (!s) return;
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Log::Error("prefs store {}: {} '{}' failed: {}", path, what, key, Error());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  // Positions `get` on the key's row if it exists with type `want`; the caller reads the value
  // and must call sqlite3_reset.
  bool Find(const std::string& key, ValueType want) const {
    if (!get) return false;
    BindKey(get, key);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return sqlite3_column_int(get, 0) == static_cast<int>(want);
    if (rc != SQLITE_DONE) Log::Error("prefs store {}: reading '{}' failed: {}", path, key, Error());
    return false;
  }

  void Done() const {
    if (!get) return;
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
  }

  void Put(const std::string& key, ValueType type, auto bind_value) {
    if (!put) return;
    BindKey(put, key);
    sqlite3_bind_int(put, 2, static_cast<int>(type));
    bind_value(put);
    RunWrite(put, "writing", key);
  }
};

KeyValueStore& KeyValueStore::Main() {
  if (!g_main) g_main = std::make_unique<KeyValueStore>((fs::path(Platform::DataPath()) / "prefs.db").string());
  return *g_main;
}

void KeyValueStore::CloseMain() { g_main.reset(); }

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->Open();
}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  int out = defaultValue;
  if (impl_->Find(key, ValueType::Int)) out = sqlite3_column_int(impl_->get, 1);
  impl_->Done();
  return out;
}

int64_t KeyValueStore::GetInt64(const std::string& key, int64_t defaultValue) const {
  int64_t out = defaultValue;
  if (impl_->Find(key, ValueType::Int64)) out = sqlite3_column_int64(impl_->get, 1);
  impl_->Done();
  return out;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  float out = defaultValue;
  if (impl_->Find(key, ValueType::Float)) {
    // SQLite keeps a NaN as NULL; give back what was stored.
    out = sqlite3_column_type(impl_->get, 1) == SQLITE_NULL
              ? std::numeric_limits<float>::quiet_NaN()
              : static_cast<float>(sqlite3_column_double(impl_->get, 1));
  }
  impl_->Done();
  return out;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::string out = defaultValue;
  if (impl_->Find(key, ValueType::String)) {
    const void* bytes = sqlite3_column_blob(impl_->get, 1);
    int size = sqlite3_column_bytes(impl_->get, 1);
    out.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
  }
  impl_->Done();
  return out;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  impl_->Put(key, ValueType::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void KeyValueStore::SetInt64(const std::string& key, int64_t value) {
  impl_->Put(key, ValueType::Int64, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  impl_->Put(key, ValueType::Float, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  impl_->Put(key, ValueType::String, [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool KeyValueStore::HasKey(const std::string& key) const {
  sqlite3_stmt* s = impl_->has;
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
  if (!impl_->del) return;
  impl_->BindKey(impl_->del, key);
  impl_->RunWrite(impl_->del, "deleting", key);
}

void KeyValueStore::DeleteAll() { impl_->RunWrite(impl_->del_all, "deleting", "all keys"); }

const std::string& KeyValueStore::path() const { return impl_->path; }

}  // namespace rl
