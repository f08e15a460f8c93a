#pragma once
// The game's diagnostic log, on spdlog. Everything goes through one named logger so that a
// test can attach a capture sink and assert on the exact lines the game promises to write.
//
// Nearly every file includes this, so it carries only fmt's core: the format string is still
// checked where it is written, but the formatting itself and all of spdlog live in log.cpp.
#include <fmt/core.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace rl {

namespace Log {
enum class Level { Debug, Info, Warn, Error };

std::shared_ptr<spdlog::logger> Logger();
// Formats one line and writes it when the logger lets that level through. A line whose
// arguments do not fit its format at run time is still written, with the format and the error.
void Write(Level level, fmt::string_view format, fmt::format_args args);
// Pushes out what the sinks hold, before the process stops on a fatal error.
void Flush();

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, f, fmt::make_format_args(a...)); }
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Write(Level::Warn, f, fmt::make_format_args(a...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, f, fmt::make_format_args(a...)); }
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, f, fmt::make_format_args(a...)); }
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
