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

  std::string environment = "production";

  // Whether this run of the application has started them (tests start afresh).
  static bool Started() { return started_; }
  static void ForgetStarted() { started_ = false; }

 private:
  Routine InitRoutine();
  Transient<std::shared_future<void>> _pending;
  static inline bool started_ = false;
};

}  // namespace rl
