#pragma once
// A modal window of the level scene: the panel pops up from nothing over a darkening
// backdrop, and shrinks away again on Hide. Both animations run on real time, because the
// window is mostly opened while the run is paused (time scale 0).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace rl {

class GameObject;
class GameplayController;
namespace ui {
class Image;
}

class UIGameplayWindowController : public ComponentT<UIGameplayWindowController> {
 public:
  void Show(rl::GameplayController* gameplayController, float animationTime);
  void Hide();
  void Lock() { Locked = true; }
  void Unlock() { Locked = false; }

  void RemapRefs(const RefRemapper& r) override;

  bool Locked = false;
  Ref<rl::GameplayController> GameplayController;
  float _animationTime = 0.25f;
  Ref<GameObject> _inner;          // the panel; its scale is animated
  Ref<ui::Image> _background;      // full-screen backdrop; its alpha is animated

  // The backdrop's alpha once the window is open.
  static constexpr float kBackdropAlpha = 0.33f;

 private:
  Routine ShowProcess();
  Transient<RoutineHandle> _showRoutine;
  Transient<TweenHandle> _scaleTween;
  Transient<TweenHandle> _alphaTween;
};

}  // namespace rl
