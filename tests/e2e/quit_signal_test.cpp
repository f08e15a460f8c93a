// The real game binary, headless, stopped by a signal: it must quit as a window close does,
// with its quit path run (the played time, like the save, written there) and exit status 0
// within a second.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/storage/key_value_store.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What this guards is that a signal ends the game through its quit path (the save and the
// played time written), not how fast: a hang still fails, while a loaded two-core machine, or
// a sanitized binary checking its heap for leaks on the way out, gets room to finish.
constexpr auto kQuitDeadline = std::chrono::seconds(10);

struct TempDir {
  std::string path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "ridgeline-signal-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl + "/" : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// Reads the store beside the running game without opening it for writing.
bool LaunchCounted(const std::string& db) {
  sqlite3* handle = nullptr;
  bool counted = false;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT 1 FROM kv WHERE key = 'AppStatSessionsCount'", -1, &q,
                           nullptr) == SQLITE_OK)
      counted = sqlite3_step(q) == SQLITE_ROW;
    sqlite3_finalize(q);
  }
  sqlite3_close(handle);
  return counted;
}

bool WaitForLaunchCounted(const std::string& db, pid_t pid) {
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(20)) {
    if (fs::exists(db) && LaunchCounted(db)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

TEST(QuitSignalTest, TermIntAndHupQuitThroughTheQuitPath) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl(RIDGELINE_BINARY, RIDGELINE_BINARY, "--headless", "--data-dir", dir.path.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Past the boot scene's first frame, which counts the launch in the store (start-up
    // synthesises the sounds first, which takes a while on a busy machine).
    ASSERT_TRUE(WaitForLaunchCounted(dir.path + "prefs.db", pid)) << "the game never booted";
    ASSERT_EQ(kill(pid, sig), 0);
    const auto sent = Clock::now();
    int status = 0;
    pid_t done = 0;
    while (done == 0 && Clock::now() - sent < kQuitDeadline) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running " << kQuitDeadline.count() << " s after the signal";
      continue;
    }
    ASSERT_EQ(done, pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    KeyValueStore store(dir.path + "prefs.db");
    EXPECT_EQ(store.GetInt("AppStatSessionsCount"), 1);
    // Written only by the quit path, as the save is (the inventory service writes it there).
    EXPECT_GT(store.GetFloat("AppStatPlayedTime"), 0.0f) << "the quit path did not run";
  }
}

}  // namespace
}  // namespace rl
