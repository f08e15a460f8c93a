/*
 * Runs an endless back-and-forth colour tween on the widget's graphic, and does nothing without a
 * RectTransform and a Graphic.
 */
#include "game/widgets/ui_flash_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace rl {

void UIFlashTween::Start() {
  if (!GetComponent<ui::RectTransform>()) return;
  auto* graphic = GetComponent<ui::Graphic>();
  if (!graphic) return;
  // Both lambdas test this reference, so a step after the graphic is gone touches nothing.
  Ref<ui::Graphic> g = graphic;
  Tweens::To(
      gameObject(), [g] { return g ? g->color : Color::White(); },
      [g](Color c) {
        if (g) g->color = c;
      },
      Color(0.75f, 0.75f, 0.75f, 1.0f), kPeriod)
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace rl
