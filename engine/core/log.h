#pragma once
// The game's diagnostic log, on spdlog. Everything goes through one named logger so that a
// test can attach a capture sink and assert on the exact lines the game promises to write.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rl {

namespace Log {
std::shared_ptr<spdlog::logger> Logger();

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Logger()->info(f, std::forward<A>(a)...); }
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Logger()->warn(f, std::forward<A>(a)...); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Logger()->error(f, std::forward<A>(a)...); }
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Logger()->debug(f, std::forward<A>(a)...); }
}  // namespace Log

// Collects every line logged while it lives. Used by tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& text) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace rl
