#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
  if (!go.activeInHierarchy()) return;
  for (auto* g : go.GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (auto& ch : go.children()) CollectGraphics(*ch, out);
}

// Renderer pixels are y down; the UI is y up.
Affine2 FlipToPixels(float screenHeight) { return {1, 0, 0, -1, 0, screenHeight}; }

struct Painter {
  DrawList& list;
  Affine2 flip;
  float scale;

  // `parent` maps the parent's space to the screen; alpha is the groups' product so far.
  void Visit(GameObject& go, const Affine2& parent, float alpha) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    const Affine2 toScreen = rt ? parent * rt->LocalMatrix() : parent;
    for (auto* cg : go.GetComponents<CanvasGroup>())
      if (cg->enabled()) alpha *= cg->alpha;
    if (alpha <= 0) return;
    for (auto* g : go.GetComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      GraphicContext ctx{scale, alpha};
      list.SetTransform(flip * toScreen);
      g->DrawGraphic(list, ctx);
    }
    auto* mask = go.GetComponent<RectMask>();
    const bool clip = mask && mask->enabled() && rt;
    if (clip) {
      // The list maps the clip rectangle through its current transform, like any geometry.
      list.SetTransform(flip * toScreen);
      list.PushClipRect(rt->rect());
    }
    for (auto& ch : go.children()) Visit(*ch, toScreen, alpha);
    if (clip) list.PopClipRect();
  }
};

}  // namespace

Canvas::Canvas() { space = DrawSpace::Screen; }

float Canvas::scaleFactor() const { return scaling.ScaleFactor(screenSize()); }

Vec2 Canvas::screenSize() const {
  return {static_cast<float>(Platform::ScreenWidth()), static_cast<float>(Platform::ScreenHeight())};
}

Vec2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

void Canvas::Awake() {
  RectTransform& rt = RectOf(*gameObject());
  rt.pivot = {0.5f, 0.5f};
  if (GameObject* p = gameObject()->parent(); p && p->GetComponentInParent<Canvas>())
    Log::Error("Canvas on \"{}\" is inside another canvas; nested canvases are not supported",
               gameObject()->name());
}

void Canvas::OnEnable() {
  layer = sortingOrder;
  Drawable::OnEnable();
  Registry().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  Drawable::OnDisable();
}

void Canvas::UpdateLayout() {
  layer = sortingOrder;
  layout_.Run(*gameObject());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  CollectGraphics(*gameObject(), out);
  return out;
}

void Canvas::Draw(DrawList& list) {
  if (GameObject* parent = gameObject()->parent(); parent && parent->GetComponentInParent<Canvas>())
    return;  // the outer canvas draws this subtree
  const Affine2 saved = list.transform();
  Painter p{list, FlipToPixels(screenSize().y), scaleFactor()};
  p.Visit(*gameObject(), Affine2::Identity(), 1.0f);
  list.SetTransform(saved);
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (!c->gameObject()->parent() || !c->gameObject()->parent()->GetComponentInParent<Canvas>())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSequence() < b->enableSequence();
  });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : AllInDrawOrder()) c->UpdateLayout();
}

}  // namespace rl::ui
