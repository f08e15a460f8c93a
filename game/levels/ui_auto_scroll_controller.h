#pragma once
// Scrolls a vertical scroll view down at a steady rate and starts again from the top when it
// reaches the bottom: the credits that roll by on the level screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

namespace ui {
class ScrollView;
}

class UIAutoScrollController : public ComponentT<UIAutoScrollController> {
 public:
  void Start() override;
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<ui::ScrollView> _scroll;
  float _speed = 0.05f;  // normalised units per second of game time
};

}  // namespace rl
