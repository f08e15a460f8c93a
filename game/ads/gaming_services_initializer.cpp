/*
 * Starts the online services in a coroutine and, once they are up, the delivery of analytics
 * events. Start launches InitRoutine, which waits for the asynchronous initialisation without
 * blocking the frame. Only success leads to StartAnalyticsDelivery, which looks up a collector
 * address for the environment and starts the shared uploader; quitting stops it.
 */
#include "game/ads/gaming_services_initializer.h"

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/assets/resources.h"
#include "engine/services/http_client.h"
#include "engine/services/online_services.h"
#include "game/shell/analytics_uploader.h"

namespace rl {

void GamingServicesInitializer::StartAnalyticsDelivery(const std::string& environment) {
#ifdef __EMSCRIPTEN__
  // Delivery posts from a worker thread, and the page runs without threads: in the browser
  // the events wait in the outbox.
  Log::Info("Analytics: the browser build keeps the \"{}\" events in the outbox", environment);
  return;
#endif
  std::string url;
  try {
    if (Resources::Exists(kServicesAsset)) {
      const auto& doc = Resources::LoadJson(kServicesAsset);
      const auto collectors = doc.find("Collectors");
      if (collectors != doc.end() && collectors->is_object()) {
        const auto it = collectors->find(environment);
        // A missing section, an unknown environment or a value that is not a string leaves url
        // empty, which ends in the "no collector" branch.
        if (it != collectors->end() && it->is_string()) url = it->get<std::string>();
      }
    }
  } catch (const std::exception& e) {
    // Execution goes on after a read error; an empty url then means no uploader starts.
    Log::Error("Online services: {} cannot be read: {}", kServicesAsset, e.what());
  }
  if (url.empty()) {
    Log::Info("Analytics: no collector for the \"{}\" environment; events wait in the outbox",
              environment);
    return;
  }
  AnalyticsUploader::StartShared(url, MakeCurlHttpClient());
}

void GamingServicesInitializer::OnApplicationQuit() { AnalyticsUploader::StopShared(); }

void GamingServicesInitializer::Start() {
  if (started_) return;  // a second boot in the same run: already under way or done
  // Set before the routine runs, so a failed initialisation is not retried by another Start.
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
    // An invalid future counts as ready, because waiting on one is undefined. The zero timeout
    // only polls.
    return !_pending->valid() ||
           _pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  co_await Until{ready};
  try {
    // get() rethrows an error from the asynchronous work, which skips the delivery start and lands
    // in the catch below.
    if (_pending->valid()) _pending->get();
    Log::Info("Online services: initialised in the \"{}\" environment", environment);
    StartAnalyticsDelivery(environment);
  } catch (const std::exception& e) {
    Log::Warn("Online services: initialisation failed: {}", e.what());
  }
}

}  // namespace rl
