#pragma once
// One transmission level: a torque factor and the share of the torque each wheel gets.
#include <cstddef>
#include <vector>

#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {

class TransmissionUpgradeController
    : public ComponentT<TransmissionUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Transmission;

  float TorqueMultiplier = 1;
  std::vector<float> TorqueDistribution;  // by wheel index; a share above 0 drives the wheel

  // Wheels past the end of the distribution are simply not driven.
  float GetRatioByIndex(size_t index) const {
    return index < TorqueDistribution.size() ? TorqueDistribution[index] : 0.0f;
  }
};

}  // namespace rl
