#pragma once
#include <string>
#include <utility>

#include "game/catalogue/inventory_states.h"

namespace rl {

// The saved state of one upgrade level of one car.
struct UpgradeConfig {
  UpgradeConfig() = default;
  UpgradeConfig(std::string id, UpgradeState state) : Id(std::move(id)), State(state) {}

  std::string Id;
  UpgradeState State = UpgradeState::Closed;

  bool IsOwned() const { return State == UpgradeState::Opened || State == UpgradeState::Installed; }
};

}  // namespace rl
