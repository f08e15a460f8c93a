/*
 * Tests a whole address, ignoring case, against two patterns.
 */
#include "engine/services/http_client.h"

#include <regex>

namespace rl {

bool IsAllowedCollectorUrl(const std::string& url) {
  static const std::regex https(R"(^https://[^/\s]+(/\S*)?$)", std::regex::icase);
  // Only a port, a path or the end may follow the host, so longer names starting with localhost
  // fail.
  static const std::regex loopback(R"(^http://(127\.0\.0\.1|localhost|\[::1\])(:\d+)?(/\S*)?$)",
                                   std::regex::icase);
  return std::regex_match(url, https) || std::regex_match(url, loopback);
}

}  // namespace rl
