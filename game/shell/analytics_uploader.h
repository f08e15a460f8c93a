#pragma once
// Delivers the analytics outbox to the collector: a background thread posts the oldest waiting
// events as one JSON batch and removes them from the outbox only after a 2xx answer. Each
// event carries an id ("<install id>-<outbox row>") so that the collector can drop a batch it
// got twice (an answer lost on the way). Failures back off, doubling up to a ceiling. Nothing
// here runs on the main thread but Start and Stop, and neither waits on the network beyond
// the post in flight when stopping.
//
// Batch: {"installId": "...", "events": [{"id": "...", "time": 1.7e9, "event": "name",
//         "parameters": {...}}, ...]}
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rl {

class HttpClient;

class AnalyticsUploader {
 public:
  struct Options {
    int batchSize = 50;
    std::chrono::milliseconds idlePoll{2000};     // how often an empty outbox is looked at
    std::chrono::milliseconds firstBackoff{1000};
    std::chrono::milliseconds maxBackoff{60000};
    std::chrono::milliseconds timeout{10000};     // of one post
  };

  // Refuses (logs, returns null) a url that is not https or loopback http.
  static std::unique_ptr<AnalyticsUploader> Start(const std::string& dbPath,
                                                  const std::string& url,
                                                  std::shared_ptr<HttpClient> client,
                                                  Options options);
  static std::unique_ptr<AnalyticsUploader> Start(const std::string& dbPath,
                                                  const std::string& url,
                                                  std::shared_ptr<HttpClient> client) {
    return Start(dbPath, url, std::move(client), Options{});
  }
  ~AnalyticsUploader();  // stops
  void Stop();

  int64_t delivered() const;  // events acknowledged so far

  // The game's uploader, started by the online services once they are up (one at a time).
  static void StartShared(const std::string& url, std::shared_ptr<HttpClient> client);
  static void StopShared();

 private:
  AnalyticsUploader(std::string dbPath, std::string url, std::shared_ptr<HttpClient> client,
                    Options options);
  void Run();

  std::string _dbPath, _url;
  std::shared_ptr<HttpClient> _client;
  Options _options;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  bool _stop = false;
  int64_t _delivered = 0;
  std::thread _thread;
};

}  // namespace rl
