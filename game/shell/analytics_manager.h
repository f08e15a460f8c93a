#pragma once
// Custom analytics events. The game's sink is a local outbox: one SQLite table in the data
// folder ("analytics.db") that an uploader can ship later. It keeps the newest kOutboxCap
// events and counts what it drops. Names and parameters only ever travel as bound statement
// parameters, never spliced into SQL text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rl {

using AnalyticsValue = std::variant<std::string, int64_t>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  int64_t id = 0;
  double time = 0;          // seconds since the Unix epoch, when it was logged
  std::string name;
  std::string parameters;   // JSON object, keys in the order they were given
};

class AnalyticsManager {
 public:
  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& paramName,
                       const AnalyticsValue& paramValue);
  static void LogEvent(const std::string& eventName, const std::string& param1Name,
                       const AnalyticsValue& param1Value, const std::string& param2Name,
                       const AnalyticsValue& param2Value);

  // Events the outbox keeps at most; beyond it the oldest are dropped (about 150 bytes each).
  static constexpr size_t kOutboxCap = 10000;
  // How many events were dropped for room since the outbox was made.
  static int64_t DroppedEvents();

  // The outbox, oldest first (for the uploader and `ridgeline --analytics`).
  static std::vector<AnalyticsEvent> Outbox();
  // Prints the outbox, one event a line; returns the number of events.
  static size_t PrintOutbox(std::FILE* out);
  // Closes the outbox database; the next event opens it again from the current data path.
  static void Close();
  // Whether events go to the outbox (yes unless told). A process whose events nobody can
  // ever send (an autopilot run in a folder thrown away at exit: it ends with its run, and
  // delivery starts only from the boot scene) drops them before opening or writing anything.
  static void SetOutboxKept(bool kept);

 private:
  static void Send(const std::string& eventName, const AnalyticsParams& params);
};

}  // namespace rl
