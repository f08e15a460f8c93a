/*
 * Opens and closes a window with two parallel tweens, panel scale and backdrop alpha, and uses
 * Locked to mark the time it is moving. Show resets both to zero, activates the object and starts
 * ShowProcess, which launches the tweens a frame later; the end of the scale tween unlocks. Hide
 * runs them back over the duration Show stored, then deactivates and unlocks.
 */
#include "game/hud/ui_gameplay_window_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/run/gameplay_controller.h"

namespace rl {

void UIGameplayWindowController::RemapRefs(const RefRemapper& r) {
  r(GameplayController);
  r(_inner);
  r(_background);
}

void UIGameplayWindowController::Show(rl::GameplayController* gameplayController,
                                      float animationTime) {
  GameplayController = gameplayController;
  Locked = true;
  _animationTime = animationTime;
  // A Show during a running open or close starts over: the old tweens must not finish later
  // and deactivate or unlock the new opening.
  _scaleTween->Kill();
  _alphaTween->Kill();
  // A routine still waiting for its next frame would otherwise start a second pair of tweens.
  _showRoutine->Stop();
  if (_inner) _inner->transform().SetLocalScale({0, 0, 0});
  if (_background) _background->color = Color{0, 0, 0, 0};
  gameObject()->SetActive(true);
  *_showRoutine = StartRoutine(ShowProcess());
}

Routine UIGameplayWindowController::ShowProcess() {
  co_await NextFrame{};
  if (GameObject* inner = _inner) {
    *_scaleTween = Tweens::To(
                       inner, [inner] { return inner->transform().localScale(); },
                       [inner](Vec3 s) { inner->transform().SetLocalScale(s); }, Vec3{1, 1, 1},
                       _animationTime)
                       .SetEase(Ease::OutBack)
                       .SetUpdate(true)
                       .OnComplete([this] { Unlock(); });
  } else {
    // With no panel there is no tween to finish, so the lock has to be lifted here.
    Unlock();
  }
  if (ui::Image* bg = _background) {
    *_alphaTween = Tweens::To(
                       bg, [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; },
                       kBackdropAlpha, _animationTime)
                       .SetEase(Ease::Linear)
                       .SetUpdate(true);
  }
}

void UIGameplayWindowController::Hide() {
  // Ignores a call while the window is opening or already closing; past this check the lock is
  // held until the close ends.
  if (Locked) return;
  Locked = true;
  if (ui::Image* bg = _background) {
    *_alphaTween = Tweens::To(
                       bg, [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; }, 0.0f,
                       _animationTime)
                       .SetEase(Ease::Linear)
                       .SetUpdate(true);
  }
  GameObject* root = gameObject();
  // Deactivation waits for the shrink to end; without a panel it happens at once.
  auto closed = [this, root] {
    root->SetActive(false);
    Locked = false;
  };
  if (GameObject* inner = _inner) {
    *_scaleTween = Tweens::To(
                       inner, [inner] { return inner->transform().localScale(); },
                       [inner](Vec3 s) { inner->transform().SetLocalScale(s); }, Vec3{0, 0, 0},
                       _animationTime)
                       .SetEase(Ease::Linear)
                       .SetUpdate(true)
                       .OnComplete(closed);
  } else {
    closed();
  }
}

}  // namespace rl
