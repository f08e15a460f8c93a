#include "game/ads/gaming_services_initializer.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"
#include "engine/services/online_services.h"

namespace rl {

void GamingServicesInitializer::Start() {
  if (started_) return;  // a second boot in the same run: already under way or done
  started_ = true;
  StartRoutine(InitRoutine());
}

Routine GamingServicesInitializer::InitRoutine() {
  Log::Info("Online services: initialising in the \"{}\" environment", environment);
  try {
    OnlineServicesOptions options;
    options.environmentName = environment;
    *_pending = OnlineServices::Current().InitializeAsync(options);
  } catch (const std::exception& e) {
    Log::Warn("Online services: initialisation failed: {}", e.what());
    co_return;
  }
  auto ready = [this] {
    return !_pending->valid() ||
           _pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  co_await Until{ready};
  try {
    if (_pending->valid()) _pending->get();
    Log::Info("Online services: initialised in the \"{}\" environment", environment);
  } catch (const std::exception& e) {
    Log::Warn("Online services: initialisation failed: {}", e.what());
  }
}

}  // namespace rl
