#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  return rectTransform().ContainsScreenPoint(screenPoint);
}

RectTransform& Graphic::rectTransform() const { return RectOf(*gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

void Graphic::Awake() { RectOf(*gameObject()); }

float CanvasGroup::AlphaAt(const GameObject& go) {
  float a = 1;
  for (const GameObject* g = &go; g; g = g->parent())
    for (auto* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled()) a *= cg->alpha;
  return a;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parent())
    for (auto* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled() && !cg->blocksRaycasts) return false;
  return true;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parent())
    for (auto* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled() && !cg->interactable) return false;
  return true;
}

}  // namespace rl::ui
