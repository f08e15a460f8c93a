#include "engine/services/online_services.h"

#include <exception>
#include <future>
#include <stdexcept>
#include <utility>

namespace rl {

namespace {
std::shared_ptr<OnlineServices>& Slot() {
  static std::shared_ptr<OnlineServices> services = std::make_shared<LocalOnlineServices>();
  return services;
}
}  // namespace

OnlineServices& OnlineServices::Current() { return *Slot(); }

void OnlineServices::Install(std::shared_ptr<OnlineServices> services) {
  Slot() = services ? std::move(services) : std::make_shared<LocalOnlineServices>();
}

std::shared_future<void> LocalOnlineServices::InitializeAsync(const OnlineServicesOptions& options) {
  auto check = [name = options.environmentName] {
    if (name.empty()) throw std::invalid_argument("no environment name given");
  };
#ifdef __EMSCRIPTEN__
  // The page has no threads to start one on; the check is quick, so it is made at once.
  std::promise<void> done;
  try {
    check();
    done.set_value();
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future().share();
#else
  return std::async(std::launch::async, check).share();
#endif
}

}  // namespace rl
