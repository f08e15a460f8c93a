/*
 * Stores each event as one row of an SQLite outbox and trims the table to its cap in the same
 * transaction. The LogEvent overloads only gather parameters for Send, which opens the database
 * when needed, turns the parameters into JSON and steps statements prepared once at opening.
 * Reading and printing use the same connection. That connection and its statements are shared
 * without a lock here, so calls have to come one at a time.
 */
#include "game/shell/analytics_manager.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/storage/data_database.h"

namespace rl {

namespace {

// The outbox database, opened lazily and reopened when the data folder changes (tests run
// one after another with fresh folders).
struct OutboxDb {
  // Set only once Open has fully succeeded and emptied by Close, so a half-opened database is
  // never taken for a ready one.
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* trim = nullptr;
  sqlite3_stmt* countDropped = nullptr;

  ~OutboxDb() { Close(); }
  void Close() {
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // still unfinalized. Finalizing null does nothing, so this also cleans up after an Open that
    // failed halfway, and a second Close is harmless.
    for (sqlite3_stmt* s : {insert, trim, countDropped}) sqlite3_finalize(s);
    if (db) sqlite3_close(db);
    insert = trim = countDropped = nullptr;
    db = nullptr;
    path.clear();
  }

  bool Open() {
    std::string wanted = (std::filesystem::path(Platform::DataPath()) / "analytics.db").string();
    // The usual case, reached on every event: the same folder and an open database. A changed path
    // falls through, closes the old database and opens the new one.
    if (db && wanted == path) return true;
    Close();
    // A throwaway data folder (an autopilot run) keeps its outbox in memory (DataDatabase):
    // nothing in it has to outlive the run, and the uploader still reads it by the same path.
    if (DataDatabase::Open(wanted, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
      Log::Error("analytics outbox {} cannot be opened: {}", wanted,
                 db ? sqlite3_errmsg(db) : "out of memory");
      // A failed open can still leave a handle behind. Its message has to be read before this
      // releases it.
      Close();
      return false;
    }
    // The uploader deletes delivered rows from its own connection; a write waits for it
    // briefly instead of losing the event.
    sqlite3_busy_timeout(db, 250);
    char* err = nullptr;
    // WAL lets the uploader's connection read while this one writes. AUTOINCREMENT never reuses an
    // id, even after its row is deleted, so a larger id is always a newer event; the trim and the
    // delivery both depend on that. The last statement adds the counter row only when there is
    // none, so reopening keeps the count.
    const char* schema =
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE IF NOT EXISTS outbox ("
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  time REAL NOT NULL,"
        "  event TEXT NOT NULL,"
        "  parameters TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS outbox_dropped (count INTEGER NOT NULL);"
        "INSERT INTO outbox_dropped SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM outbox_dropped);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
      Log::Error("analytics outbox {} has no usable table: {}", wanted, err ? err : "?");
      sqlite3_free(err);
      Close();
      return false;
    }
    // The trim goes by id, not by counting rows: with a cap of 10000 and a newest id of 10005 it
    // deletes ids up to 5. Where delivery has already removed rows, fewer than the cap remain and
    // there may be nothing to delete.
    const std::string trimSql = "DELETE FROM outbox WHERE id <= (SELECT max(id) FROM outbox) - " +
                                std::to_string(AnalyticsManager::kOutboxCap) + ";";
    if (sqlite3_prepare_v2(db, "INSERT INTO outbox (time, event, parameters) VALUES (?1, ?2, ?3);",
                           -1, &insert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, trimSql.c_str(), -1, &trim, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "UPDATE outbox_dropped SET count = count + ?1;", -1, &countDropped,
                           nullptr) != SQLITE_OK) {
      Log::Error("analytics outbox {}: {}", wanted, sqlite3_errmsg(db));
      Close();
      return false;
    }
    path = wanted;
    return true;
  }
};

bool g_outbox_kept = true;

// Built on first use; its destructor closes the database when the program exits normally.
OutboxDb& TheOutbox() {
  static OutboxDb outbox;
  return outbox;
}

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string ToJson(const AnalyticsParams& params) {
  // Starting from an object makes an event without parameters "{}" rather than "null". A name
  // given twice keeps its first position and takes the later value.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Named pairs, not a structured binding: the browser build's clang cannot capture one.
  for (const auto& param : params)
    std::visit([&](const auto& v) { j[param.first] = v; }, param.second);
  // Replace, not throw, on text that is not UTF-8: an event must never take the game down.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void AnalyticsManager::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const AnalyticsValue& paramValue) {
  Send(eventName, {{paramName, paramValue}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& param1Name,
                                const AnalyticsValue& param1Value,
                                const std::string& param2Name,
                                const AnalyticsValue& param2Value) {
  Send(eventName, {{param1Name, param1Value}, {param2Name, param2Value}});
}

void AnalyticsManager::SetOutboxKept(bool kept) { g_outbox_kept = kept; }

void AnalyticsManager::Send(const std::string& eventName, const AnalyticsParams& params) {
  if (!g_outbox_kept) return;
  // The service's answer is not looked at: a lost event costs the game nothing.
  OutboxDb& box = TheOutbox();
  if (!box.Open()) return;
  std::string json = ToJson(params);
  sqlite3_bind_double(box.insert, 1, NowSeconds());
  // SQLITE_TRANSIENT has SQLite take its own copy of the text, so the binding does not depend on
  // how long the string lives.
  sqlite3_bind_text(box.insert, 2, eventName.data(), static_cast<int>(eventName.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_text(box.insert, 3, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
  // The event, the trim to the cap and the count of what the trim dropped go together.
  sqlite3_exec(box.db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
  bool ok = sqlite3_step(box.insert) == SQLITE_DONE;
  // A stepped statement must be reset before it can be bound and run again, and the bindings are
  // cleared so the event's text is not held until the next one.
  sqlite3_reset(box.insert);
  sqlite3_clear_bindings(box.insert);
  if (ok) {
    ok = sqlite3_step(box.trim) == SQLITE_DONE;
    sqlite3_reset(box.trim);
  }
  // sqlite3_changes reports the latest INSERT, UPDATE or DELETE, here the trim, so no other write
  // may come between them. Below the cap it is 0 and the counter is left alone; with the table
  // full, each new event drops one row and adds 1.
  if (ok && sqlite3_changes(box.db) > 0) {
    sqlite3_bind_int64(box.countDropped, 1, sqlite3_changes(box.db));
    ok = sqlite3_step(box.countDropped) == SQLITE_DONE;
    sqlite3_reset(box.countDropped);
    sqlite3_clear_bindings(box.countDropped);
  }
  if (ok) ok = sqlite3_exec(box.db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    Log::Warn("analytics event {} not stored: {}", eventName, sqlite3_errmsg(box.db));
    // SQLite rolls back by itself on some errors and is then in autocommit mode again, where a
    // ROLLBACK would fail. Otherwise the transaction is still open and would make the next event's
    // BEGIN fail.
    if (!sqlite3_get_autocommit(box.db)) sqlite3_exec(box.db, "ROLLBACK;", nullptr, nullptr, nullptr);
  }
}

// Also 0 when the outbox cannot be opened or the count cannot be read, so 0 alone does not prove
// that nothing was dropped.
int64_t AnalyticsManager::DroppedEvents() {
  auto& box = TheOutbox();
  if (!box.Open()) return 0;
  sqlite3_stmt* q = nullptr;
  int64_t dropped = 0;
  if (sqlite3_prepare_v2(box.db, "SELECT count FROM outbox_dropped;", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    dropped = sqlite3_column_int64(q, 0);
  sqlite3_finalize(q);
  return dropped;
}

// An empty result means either no events or an outbox that could not be read; only the log tells
// them apart.
std::vector<AnalyticsEvent> AnalyticsManager::Outbox() {
  std::vector<AnalyticsEvent> out;
  auto& box = TheOutbox();
  if (!box.Open()) return out;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(box.db, "SELECT id, time, event, parameters FROM outbox ORDER BY id;",
                         -1, &q, nullptr) != SQLITE_OK) {
    Log::Error("analytics outbox cannot be read: {}", sqlite3_errmsg(box.db));
    return out;
  }
  while (sqlite3_step(q) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.id = sqlite3_column_int64(q, 0);
    e.time = sqlite3_column_double(q, 1);
    // The column's pointer lasts only until the next step, so the text is copied; a null column
    // becomes an empty string.
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(q, col);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    e.name = text(2);
    e.parameters = text(3);
    out.push_back(std::move(e));
  }
  sqlite3_finalize(q);
  return out;
}

size_t AnalyticsManager::PrintOutbox(std::FILE* out) {
  auto events = Outbox();
  for (const auto& e : events) {
    std::time_t secs = static_cast<std::time_t>(e.time);
    // The "?" stays when gmtime cannot represent the time. The cast drops fractions of a second,
    // so 0.9 prints as 1970-01-01T00:00:00Z.
    char stamp[32] = "?";
    if (std::tm* tm = std::gmtime(&secs)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", tm);
    std::fprintf(out, "%lld\t%s\t%s\t%s\n", static_cast<long long>(e.id), stamp, e.name.c_str(),
                 e.parameters.c_str());
  }
  return events.size();
}

void AnalyticsManager::Close() { TheOutbox().Close(); }

}  // namespace rl
