#pragma once
// A slow pulse between a widget's colour and 75 % grey, for as long as the widget lives.
#include "engine/core/component.h"

namespace rl {

class UIFlashTween : public ComponentT<UIFlashTween> {
 public:
  static constexpr float kPeriod = 1.0f;  // seconds each way

  void Start() override;
};

}  // namespace rl
