#pragma once
// Starts the online services once per application start, in the named environment, without
// holding up a frame: the start is logged, its outcome is logged, and nothing waits for it or
// tries again.
#include <future>
#include <string>

#include "engine/core/component.h"

namespace rl {

class GamingServicesInitializer : public ComponentT<GamingServicesInitializer> {
 public:
  void Start() override;
  void OnApplicationQuit() override;
  // Where the environments' collectors are named: {"Collectors": {"production": "https://..."}}.
  static constexpr const char* kServicesAsset = "Settings/App/Services";

  std::string environment = "production";

  // Whether this run of the application has started them (tests start afresh).
  static bool Started() { return started_; }
  static void ForgetStarted() { started_ = false; }

 private:
  Routine InitRoutine();
  // Once the services are up: the outbox goes to the environment's collector, if it has one.
  static void StartAnalyticsDelivery(const std::string& environment);
  Transient<std::shared_future<void>> _pending;
  static inline bool started_ = false;
};

}  // namespace rl
