#pragma once
// The player's balance of one currency as a number, flashing red when it went down and green
// when it went up (or stayed), then fading back to the label's normal colour over a second.
// The number itself jumps to the new value at once.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rl {

namespace ui {
class Label;
}
class CurrencyInfo;

class UICurrencyBalanceController : public ComponentT<UICurrencyBalanceController> {
 public:
  static constexpr Color kDecreaseColor{1, 0, 0, 1};
  static constexpr Color kIncreaseColor{0, 1, 0, 1};

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const RefRemapper& r) override;

  bool isFlashing() const { return _animationRoutine->IsRunning(); }

  // Set in the scene.
  Ref<ui::Label> _label;
  std::shared_ptr<const CurrencyInfo> _currency;
  Color _defaultColor{1, 1, 1, 1};

 private:
  void OnCurrencyBalanceChanged(const std::string& currencyId);
  void Refresh(bool flash);
  void StartFlash(int64_t difference);
  Routine Fade(Color flash);

  Transient<RoutineHandle> _animationRoutine;
  Transient<EventToken> _balanceToken;
};

}  // namespace rl
