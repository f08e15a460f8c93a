#pragma once
// The online services' start-up, as the game sees it: one asynchronous initialisation with
// options naming the environment. The answer is polled on the main thread; nothing waits on it.
#include <future>
#include <memory>
#include <string>

namespace rl {

struct OnlineServicesOptions {
  std::string environmentName = "production";
};

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;
  // Starts the services; the future holds the outcome (an exception on failure).
  virtual std::shared_future<void> InitializeAsync(const OnlineServicesOptions& options) = 0;

  // The services the game uses; the built-in one when none was installed.
  static OnlineServices& Current();
  static void Install(std::shared_ptr<OnlineServices> services);
};

// Accepts any non-empty environment name on a background thread. It stands in until a
// platform's services are installed; an empty name fails, as a real back end would.
class LocalOnlineServices : public OnlineServices {
 public:
  std::shared_future<void> InitializeAsync(const OnlineServicesOptions& options) override;
};

}  // namespace rl
