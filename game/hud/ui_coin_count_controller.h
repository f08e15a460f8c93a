#pragma once
// The run's coin counter. The number rolls toward the total instead of jumping: at least 500
// coins a second, and a big jump (a cup reward) in about one second.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

namespace ui {
class Label;
}

class UICoinCountController : public ComponentT<UICoinCountController> {
 public:
  void SetCoins(int32_t coins);
  int32_t shownValue() const { return _currentValue; }

  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  int32_t _currentValue = 0;
  int32_t _targetValue = 0;
  int32_t _counterSpeed = 500;
  Ref<ui::Label> _coinLabel;

  static constexpr int32_t kMinCounterSpeed = 500;

 private:
  float _carry = 0;  // fraction of a coin owed from frames whose step was under one
};

}  // namespace rl
