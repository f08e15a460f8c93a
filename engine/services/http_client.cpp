#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <mutex>
#include <regex>

namespace rl {

namespace {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  HttpResponse PostJson(const std::string& url, const std::string& body,
                        std::chrono::milliseconds timeout) override {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
      response.error = "libcurl could not start";
      return response;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect is not an acknowledgement
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION,
                     +[](char*, size_t size, size_t n, void*) -> size_t { return size * n; });
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
    } else {
      response.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
  }
};

}  // namespace

std::shared_ptr<HttpClient> MakeCurlHttpClient() { return std::make_shared<CurlHttpClient>(); }

bool IsAllowedCollectorUrl(const std::string& url) {
  static const std::regex https(R"(^https://[^/\s]+(/\S*)?$)", std::regex::icase);
  static const std::regex loopback(R"(^http://(127\.0\.0\.1|localhost|\[::1\])(:\d+)?(/\S*)?$)",
                                   std::regex::icase);
  return std::regex_match(url, https) || std::regex_match(url, loopback);
}

}  // namespace rl
