/*
 * Turns log calls into finished lines and hands them to one shared spdlog logger, created on first
 * use. A capture hangs an extra sink on that same logger for as long as it lives, so it sees just
 * the lines that pass the logger's level.
 */
#include "engine/core/log.h"

#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace rl {

// The lookup comes first because spdlog throws when a name is registered twice. Debug lines are
// dropped at the info level set here.
std::shared_ptr<spdlog::logger> Log::Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::get("ridgeline");
    if (!l) l = spdlog::stderr_color_mt("ridgeline");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return logger;
}

namespace {
spdlog::level::level_enum SpdLevel(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return spdlog::level::debug;
    case Log::Level::Info: return spdlog::level::info;
    case Log::Level::Warn: return spdlog::level::warn;
    case Log::Level::Error: return spdlog::level::err;
  }
  return spdlog::level::err;
}
}  // namespace

void Log::Write(Level level, fmt::string_view format, fmt::format_args args) {
  auto logger = Logger();
  const auto spd = SpdLevel(level);
  // Checked before formatting, so a suppressed line costs no text work.
  if (!logger->should_log(spd)) return;
  fmt::memory_buffer line;
  try {
    fmt::vformat_to(fmt::appender(line), format, args);
  } catch (const std::exception& e) {
    // Only a width or precision taken from an argument can fail here; the line still shows.
    line.clear();
    // The format goes in as an argument, so its braces are printed and not parsed again.
    fmt::format_to(fmt::appender(line), "{} [log format error: {}]", format, e.what());
  }
  logger->log(spd, spdlog::string_view_t(line.data(), line.size()));
}

void Log::Flush() { Logger()->flush(); }

// The base class's mutex covers logging only; read_mutex also keeps Lines and Clear apart from a
// write.
struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;
  mutable std::mutex read_mutex;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::lock_guard<std::mutex> g(read_mutex);
    // Stores the bare message without time or level, copied because the payload is only a view.
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Log::Logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = Log::Logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> g(sink_->read_mutex);
  return sink_->lines;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
size_t LogCapture::Count(const std::string& text) const {
  auto lines = Lines();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> g(sink_->read_mutex);
  sink_->lines.clear();
}

}  // namespace rl
