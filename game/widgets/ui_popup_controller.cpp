#include "game/widgets/ui_popup_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace rl {

// Popups animate on real time: they are interface, and a popup that waited on a frozen
// clock would stay locked for good.
void UIPopupController::Show(std::shared_ptr<PopupParameters> parameters, float animationTime) {
  Parameters = std::move(parameters);
  Locked = true;
  ApplyParameters();
  _animationTime = animationTime;
  // A second Show while one is under way starts the growth over rather than racing it.
  _showRoutine->Stop();
  _scaleTween->Kill();
  transform().SetLocalScale(Vec3(0, 0, 0));
  gameObject()->SetActive(true);
  *_showRoutine = StartRoutine(ShowRoutine());
}

Routine UIPopupController::ShowRoutine() {
  co_await NextFrame{};
  *_scaleTween = Tweens::To(
                     gameObject(), [this] { return transform().localScale(); },
                     [this](Vec3 s) { transform().SetLocalScale(s); }, Vec3::One(), _animationTime)
                     .SetEase(Ease::OutBack)
                     .SetUpdate(true)
                     .OnComplete([this] { Unlock(); });
}

void UIPopupController::Hide() {
  if (Locked) return;
  Locked = true;
  OnHideBegin.Invoke();
  _showRoutine->Stop();
  _scaleTween->Kill();
  *_scaleTween = Tweens::To(
                     gameObject(), [this] { return transform().localScale(); },
                     [this](Vec3 s) { transform().SetLocalScale(s); }, Vec3(0, 0, 0),
                     _animationTime)
                     .SetUpdate(true)
                     .OnComplete([this] {
                       gameObject()->SetActive(false);
                       Locked = false;
                     });
  Parameters.reset();
}

void UIPopupController::HideInstantly() {
  if (Locked) return;
  Locked = true;
  OnHideBegin.Invoke();
  _scaleTween->Kill();
  gameObject()->SetActive(false);
  Locked = false;
  Parameters.reset();
}

}  // namespace rl
