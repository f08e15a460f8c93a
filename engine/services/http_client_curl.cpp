#include "engine/services/http_client.h"

// Only curl's types and constants: the library itself is opened on the first post.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace rl {

namespace {

// libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, ...) are opened on the
// first post rather than at exec: a game without a collector never posts, and loading them
// costs every start several megabytes and milliseconds.
struct Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  void (*easy_cleanup)(CURL*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  std::string error;  // why the library could not be used; empty when it can

  static const Curl& Get() {
    static const Curl curl = Open();
    return curl;
  }

 private:
  static Curl Open() {
    Curl c{};
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      c.error = std::string("libcurl cannot be loaded: ") + (why ? why : "not found");
      return c;
    }
    bool all = true;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn != nullptr;
    };
    find(c.global_init, "curl_global_init");
    find(c.easy_init, "curl_easy_init");
    find(c.easy_setopt, "curl_easy_setopt");
    find(c.easy_perform, "curl_easy_perform");
    find(c.easy_getinfo, "curl_easy_getinfo");
    find(c.easy_strerror, "curl_easy_strerror");
    find(c.easy_cleanup, "curl_easy_cleanup");
    find(c.slist_append, "curl_slist_append");
    find(c.slist_free_all, "curl_slist_free_all");
    if (!all) {
      c.error = "libcurl lacks a function this game needs";
      return c;
    }
    // Kept open for the process: its handles may be in use until exit.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = "libcurl could not start";
    return c;
  }
};

class CurlHttpClient : public HttpClient {
 public:
  HttpResponse PostJson(const std::string& url, const std::string& body,
                        std::chrono::milliseconds timeout) override {
    HttpResponse response;
    const Curl& api = Curl::Get();
    if (!api.error.empty()) {
      response.error = api.error;
      return response;
    }
    CURL* curl = api.easy_init();
    if (!curl) {
      response.error = "libcurl could not start";
      return response;
    }
    curl_slist* headers = api.slist_append(nullptr, "Content-Type: application/json");
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect is not an acknowledgement
    using Sink = size_t (*)(char*, size_t, size_t, void*);
    Sink discard = +[](char*, size_t size, size_t n, void*) -> size_t { return size * n; };
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    const CURLcode code = api.easy_perform(curl);
    if (code == CURLE_OK) {
      long status = 0;
      api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
    } else {
      response.error = api.easy_strerror(code);
    }
    api.slist_free_all(headers);
    api.easy_cleanup(curl);
    return response;
  }
};

}  // namespace

std::shared_ptr<HttpClient> MakeCurlHttpClient() { return std::make_shared<CurlHttpClient>(); }

}  // namespace rl
