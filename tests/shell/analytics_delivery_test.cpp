// The outbox reaches the collector: against a small HTTP server on 127.0.0.1 every event
// arrives, none is lost while the server refuses or an answer is lost on the way (the batch
// comes again with the same ids), a stopped uploader's successor carries on, and the outbox
// is empty once everything has been acknowledged.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/platform.h"
#include "engine/services/http_client.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/analytics_uploader.h"

namespace rl::testing {
namespace {

// Answers each POST with what `answer(n)` says for the n-th request (0-based): a status, or
// -1 to read the batch and hang up without answering.
class LoopbackCollector {
 public:
  explicit LoopbackCollector(std::function<int(int)> answer) : answer_(std::move(answer)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackCollector() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  std::multiset<std::string> ids() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_;
  }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string data;
      char buf[4096];
      size_t bodyStart = std::string::npos, length = 0;
      while (true) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (bodyStart == std::string::npos && (bodyStart = data.find("\r\n\r\n")) != std::string::npos) {
          bodyStart += 4;
          auto at = data.find("Content-Length: ");
          length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
        }
        if (bodyStart != std::string::npos && data.size() >= bodyStart + length) break;
      }
      const int n = requests_++;
      const int status = answer_(n);
      if (status >= 200 && status < 300 && bodyStart != std::string::npos) {
        auto batch = nlohmann::json::parse(data.substr(bodyStart), nullptr, false);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!batch.is_discarded())
          for (const auto& e : batch["events"]) ids_.insert(e["id"].get<std::string>());
      }
      if (status > 0) {
        const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                  " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!write(c, reply.data(), reply.size());
      }
      close(c);
    }
  }
  std::function<int(int)> answer_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::multiset<std::string> ids_;
  std::thread thread_;
};

AnalyticsUploader::Options Quick() {
  AnalyticsUploader::Options o;
  o.batchSize = 50;
  o.idlePoll = std::chrono::milliseconds(20);
  o.firstBackoff = std::chrono::milliseconds(20);
  o.maxBackoff = std::chrono::milliseconds(80);
  o.timeout = std::chrono::milliseconds(2000);
  return o;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

class AnalyticsDeliveryTest : public ::testing::Test {
 protected:
  void TearDown() override { AnalyticsManager::Close(); }
  std::string db() { return (std::filesystem::path(Platform::DataPath()) / "analytics.db").string(); }
  TestRuntime rt;
};

TEST_F(AnalyticsDeliveryTest, EveryEventArrivesAndLeavesTheOutboxOnlyWhenAcknowledged) {
  for (int i = 0; i < 120; ++i) AnalyticsManager::LogEvent("test_event", "n", AnalyticsValue(int64_t{i}));
  // Down for three tries, then an answer lost after the batch was read, then fine.
  LoopbackCollector collector([](int n) { return n < 3 ? 503 : n == 3 ? -1 : 200; });
  auto first = AnalyticsUploader::Start(db(), collector.url(), MakeCurlHttpClient(), Quick());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WaitFor([&] { return collector.requests() >= 4; }));
  EXPECT_EQ(AnalyticsManager::Outbox().size() + static_cast<size_t>(first->delivered()), 120u);
  first.reset();  // the game stops mid-way; the next start carries on
  for (int i = 120; i < 130; ++i) AnalyticsManager::LogEvent("test_event", "n", AnalyticsValue(int64_t{i}));
  auto second = AnalyticsUploader::Start(db(), collector.url(), MakeCurlHttpClient(), Quick());
  ASSERT_TRUE(WaitFor([] { return AnalyticsManager::Outbox().empty(); }));
  const std::multiset<std::string> ids = collector.ids();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 130u);  // every one, once by id
  EXPECT_EQ(ids.size(), 130u);  // the lost answer's batch was not acknowledged, so not counted twice
}

// A throwaway data folder (an autopilot run's) keeps the outbox in memory: no file appears,
// and the uploader, on its own connection by the same path, still delivers every event.
TEST_F(AnalyticsDeliveryTest, AThrowawayFolderKeepsTheOutboxInMemoryAndStillDelivers) {
  Platform::SetDataThrowaway(true);
  struct Restore {
    ~Restore() {
      AnalyticsManager::Close();
      Platform::SetDataThrowaway(false);
    }
  } restore;
  for (int i = 0; i < 5; ++i) AnalyticsManager::LogEvent("test_event", "n", AnalyticsValue(int64_t{i}));
  ASSERT_EQ(AnalyticsManager::Outbox().size(), 5u);
  LoopbackCollector collector([](int) { return 200; });
  auto uploader = AnalyticsUploader::Start(db(), collector.url(), MakeCurlHttpClient(), Quick());
  ASSERT_NE(uploader, nullptr);
  ASSERT_TRUE(WaitFor([] { return AnalyticsManager::Outbox().empty(); }));
  EXPECT_EQ(collector.ids().size(), 5u);
  uploader.reset();
  for (const auto& e : std::filesystem::directory_iterator(Platform::DataPath()))
    EXPECT_FALSE(e.path().filename().string().starts_with("analytics.db")) << e.path();
}

// A process told its events go nowhere keeps no outbox: nothing is stored, no file is made
// (in a player's folder, where a kept outbox is a file), and events are kept again once told.
TEST_F(AnalyticsDeliveryTest, AnOutboxNotKeptStoresNothing) {
  AnalyticsManager::SetOutboxKept(false);
  AnalyticsManager::LogEvent("dropped_event", "n", AnalyticsValue(int64_t{1}));
  AnalyticsManager::SetOutboxKept(true);
  EXPECT_FALSE(std::filesystem::exists(db()));
  AnalyticsManager::LogEvent("kept_event");
  const std::vector<AnalyticsEvent> events = AnalyticsManager::Outbox();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "kept_event");
}

// The HTTP library (and the TLS and directory libraries it brings) is opened by the first post,
// not at start: a game without a collector never pays for it.
TEST(HttpClientTest, TheLibraryIsOpenedByTheFirstPost) {
  auto mapped = [] {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
      if (line.find("libcurl") != std::string::npos) return true;
    return false;
  };
  if (mapped()) GTEST_SKIP() << "an earlier case in this process posted already";
  auto client = MakeCurlHttpClient();
  EXPECT_FALSE(mapped());
  LoopbackCollector collector([](int) { return 200; });
  const HttpResponse r = client->PostJson(collector.url(), R"({"events":[]})", std::chrono::seconds(5));
  EXPECT_EQ(r.status, 200) << r.error;
  EXPECT_TRUE(mapped());
}

TEST(CollectorUrlTest, OnlyHttpsOrLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const Case c : {Case{"https://collect.example.com/v1/events", true},
                       Case{"http://127.0.0.1:8080/events", true}, Case{"http://localhost/e", true},
                       Case{"http://[::1]:9/e", true}, Case{"http://collect.example.com/e", false},
                       Case{"http://127.0.0.1.evil.example/e", false}, Case{"ftp://x/e", false},
                       Case{"https://", false}, Case{"", false}, Case{"file:///etc/passwd", false}})
    EXPECT_EQ(IsAllowedCollectorUrl(c.url), c.allowed) << c.url;
  EXPECT_EQ(AnalyticsUploader::Start("/nonexistent/refused.db", "http://collect.example.com/e",
                                     MakeCurlHttpClient()),
            nullptr);
}

}  // namespace
}  // namespace rl::testing
