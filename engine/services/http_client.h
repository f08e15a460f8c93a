#pragma once
// Posting JSON to a collector, behind an interface so that a browser build can post with the
// browser's own fetch. Blocking: callers post from a background thread, never a frame.
#include <chrono>
#include <memory>
#include <string>

namespace rl {

struct HttpResponse {
  int status = 0;     // 0: no answer (connection refused, cut or timed out)
  std::string error;  // why there was no answer
  bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse PostJson(const std::string& url, const std::string& body,
                                std::chrono::milliseconds timeout) = 0;
};

// libcurl, HTTPS certificates checked.
std::shared_ptr<HttpClient> MakeCurlHttpClient();

// Whether events may go to `url`: https, or plain http only to a loopback address (tests).
bool IsAllowedCollectorUrl(const std::string& url);

}  // namespace rl
