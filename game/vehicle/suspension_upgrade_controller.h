#pragma once
// One suspension level: per wheel index, where the wheel joint hangs on the body, how stiff
// and how damped its spring is, and the visible strut that stretches down to the wheel.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/catalogue/upgrade_type.h"
#include "game/vehicle/base_upgrade_controller.h"

namespace rl {


struct SuspensionItem {
  Vec3 _scale{1, 1, 1};
  float DampingRatio = 0.5f;
  float Frequency = 7;  // cycles per second of the wheel joint's spring
  float AnchorY = 0;    // the joint's anchor height on the body
  Ref<GameObject> SuspensionBody;  // the strut, pivoted at its top and drawn downward

  // Stretches the strut along its length only: x and z keep their scale.
  void UpdateBodyScale(float scale);
};

class SuspensionUpgradeController
    : public ComponentT<SuspensionUpgradeController, BaseUpgradeController> {
 public:
  static constexpr UpgradeType kUpgradeType = UpgradeType::Suspension;

  std::vector<SuspensionItem> SuspensionItems;

  // Null for an index past the items.
  SuspensionItem* GetSuspensionByIndex(size_t axisIndex) {
    return axisIndex < SuspensionItems.size() ? &SuspensionItems[axisIndex] : nullptr;
  }

  void RemapRefs(const RefRemapper& r) override {
    for (auto& item : SuspensionItems) r(item.SuspensionBody);
  }
};

}  // namespace rl
