/*
 * Delivers the outbox to a collector from a background thread with its own database connection.
 * The loop reads the oldest rows, posts them as one JSON batch and deletes them only after a good
 * answer, so a failed batch stays for another try. The stop flag and the delivered count are
 * shared with other threads under one mutex, and a condition variable ends the waits early on a
 * stop. One shared uploader can be started and stopped for the whole program.
 */
#include "game/shell/analytics_uploader.h"

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/storage/data_database.h"
#include "engine/services/http_client.h"

namespace rl {

namespace {

// Sixteen hex digits, one draw each. InstallId puts the result straight into SQL text, so the
// alphabet must stay free of quotes.
std::string RandomId() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id += hex[gen() % 16];
  return id;
}

// This install's id, kept beside the outbox; made on first use.
std::string InstallId(sqlite3* db) {
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS outbox_install (id TEXT NOT NULL);", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  std::string id;
  if (sqlite3_prepare_v2(db, "SELECT id FROM outbox_install LIMIT 1;", -1, &q, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    id = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  // A stored id wins, so later starts on the same database send the same install id.
  if (!id.empty()) return id;
  id = RandomId();
  const std::string sql = "INSERT INTO outbox_install (id) VALUES ('" + id + "');";  // hex only
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return id;
}

std::unique_ptr<AnalyticsUploader>& Shared() {
  static std::unique_ptr<AnalyticsUploader> shared;
  return shared;
}

}  // namespace

// Returns null, with no thread started, when the address is refused or there is no client; a
// caller has to expect that.
std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Start(const std::string& dbPath,
                                                            const std::string& url,
                                                            std::shared_ptr<HttpClient> client,
                                                            Options options) {
  if (!IsAllowedCollectorUrl(url)) {
    Log::Error("Analytics: collector \"{}\" refused: events go over https only (plain http only "
               "to this machine); they wait in the outbox",
               url);
    return nullptr;
  }
  if (!client) return nullptr;
  std::unique_ptr<AnalyticsUploader> uploader(
      new AnalyticsUploader(dbPath, url, std::move(client), options));
  // The thread holds a plain pointer to the uploader. That works because the destructor goes
  // through Stop, which joins the thread before the members are destroyed.
  uploader->_thread = std::thread([u = uploader.get()] { u->Run(); });
  return uploader;
}

AnalyticsUploader::AnalyticsUploader(std::string dbPath, std::string url,
                                     std::shared_ptr<HttpClient> client, Options options)
    : _dbPath(std::move(dbPath)), _url(std::move(url)), _client(std::move(client)),
      _options(options) {}

AnalyticsUploader::~AnalyticsUploader() { Stop(); }

// Can be called again, since a joined thread is no longer joinable. A post already under way is
// not interrupted: the join waits until it returns and the loop sees the flag.
void AnalyticsUploader::Stop() {
  {
    // The flag changes under the mutex so that the thread cannot test it, miss the notification
    // and then sleep through its whole wait.
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

int64_t AnalyticsUploader::delivered() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _delivered;
}

void AnalyticsUploader::Run() {
  // The predicate is checked before sleeping and after each wake-up, so a stop asked for earlier
  // returns at once and a spurious wake-up does not end the wait.
  auto wait = [this](std::chrono::milliseconds d) {
    std::unique_lock<std::mutex> lock(_mutex);
    return !_wake.wait_for(lock, d, [this] { return _stop; });  // false: asked to stop
  };
  sqlite3* db = nullptr;
  if (DataDatabase::Open(_dbPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
    Log::Error("Analytics: the outbox {} cannot be opened for delivery", _dbPath);
    sqlite3_close(db);
    return;
  }
  // The game writes to the same database; this thread waits up to two seconds for a lock, against
  // the 250 ms the game's own connection allows.
  sqlite3_busy_timeout(db, 2000);
  const std::string install = InstallId(db);
  auto backoff = _options.firstBackoff;
  // Limits the log to one warning per streak of failures and one line when the collector answers
  // again.
  bool failing = false;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) break;
    }
    sqlite3_stmt* q = nullptr;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    int64_t last = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT id, time, event, parameters FROM outbox ORDER BY id LIMIT ?1;",
                           -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_int(q, 1, _options.batchSize);
      while (sqlite3_step(q) == SQLITE_ROW) {
        last = sqlite3_column_int64(q, 0);
        const char* params = reinterpret_cast<const char*>(sqlite3_column_text(q, 3));
        // Parsing without exceptions marks bad text as discarded. It is sent as an empty object
        // below, so one damaged row does not block the rows behind it.
        auto parsed = nlohmann::ordered_json::parse(params ? params : "{}", nullptr, false);
        // The install id and the row id form the event's id, for example "<install>-42". It is the
        // same on every retry, so an event whose answer got lost can be recognised when it arrives
        // twice.
        events.push_back({{"id", install + "-" + std::to_string(last)},
                          {"time", sqlite3_column_double(q, 1)},
                          {"event", reinterpret_cast<const char*>(sqlite3_column_text(q, 2))},
                          {"parameters", parsed.is_discarded() ? nlohmann::ordered_json::object()
                                                               : parsed}});
      }
    }
    sqlite3_finalize(q);  // no table yet, or nothing waiting: look again later
    if (events.empty()) {
      if (!wait(_options.idlePoll)) break;
      continue;
    }
    const nlohmann::ordered_json batch = {{"installId", install}, {"events", events}};
    const HttpResponse answer = _client->PostJson(
        _url, batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        _options.timeout);
    if (answer.ok()) {
      // Every row up to the last one sent was in the batch: the oldest come first and new
      // events only get larger ids.
      sqlite3_stmt* del = nullptr;
      if (sqlite3_prepare_v2(db, "DELETE FROM outbox WHERE id <= ?1;", -1, &del, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_int64(del, 1, last);
        if (sqlite3_step(del) != SQLITE_DONE)
          Log::Warn("Analytics: delivered events stay in the outbox: {}", sqlite3_errmsg(db));
      }
      sqlite3_finalize(del);
      {
        // Locked because delivered() reads the count from other threads.
        std::lock_guard<std::mutex> lock(_mutex);
        _delivered += static_cast<int64_t>(events.size());
      }
      if (failing) Log::Info("Analytics: the collector answers again");
      failing = false;
      backoff = _options.firstBackoff;
      // The next batch follows without a wait, so a backlog drains batch by batch; the idle pause
      // comes only once the outbox is empty.
      continue;
    }
    if (!failing)
      Log::Warn("Analytics: the collector did not take {} event(s) ({}); trying again later",
                events.size(), answer.status ? std::to_string(answer.status) : answer.error);
    failing = true;
    if (!wait(backoff)) break;
    // With a first wait of 1 second and a maximum of 5, the waits would run 1, 2, 4, 5, 5. A good
    // answer starts the series again.
    backoff = std::min(backoff * 2, _options.maxBackoff);
  }
  sqlite3_close(db);
}

void AnalyticsUploader::StartShared(const std::string& url, std::shared_ptr<HttpClient> client) {
  // The old uploader is joined before the new one starts, so two threads never send the same rows
  // side by side.
  StopShared();
  const std::string db = (std::filesystem::path(Platform::DataPath()) / "analytics.db").string();
  Shared() = Start(db, url, std::move(client));
}

// Destroying the uploader stops and joins its thread, so this can block while a post finishes;
// with none running it does nothing.
void AnalyticsUploader::StopShared() { Shared().reset(); }

}  // namespace rl
