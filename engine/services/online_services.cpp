#include "engine/services/online_services.h"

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
  return std::async(std::launch::async,
                    [name = options.environmentName] {
                      if (name.empty()) throw std::invalid_argument("no environment name given");
                    })
      .share();
}

}  // namespace rl
