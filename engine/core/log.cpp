#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace rl {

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

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;
  mutable std::mutex read_mutex;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::lock_guard<std::mutex> g(read_mutex);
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
