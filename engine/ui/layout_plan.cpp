#include "engine/ui/layout_plan.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace rl::ui {

void LayoutPlan::Visit(GameObject& go, int parentRect) {
  for (Slider* s : go.GetComponents<Slider>()) sliders_.push_back(s);
  int self = -1;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    self = static_cast<int>(nodes_.size());
    nodes_.push_back({rt, go.GetComponent<Canvas>(), parentRect});
  }
  for (auto& ch : go.children()) Visit(*ch, self);
  Fitting f{&go, go.GetComponents<HorizontalLayoutGroup>(), go.GetComponents<ContentSizeFitter>()};
  if (!f.groups.empty() || !f.fitters.empty()) fittings_.push_back(std::move(f));
}

void LayoutPlan::Build(GameObject& root) {
  sliders_.clear();
  fittings_.clear();
  nodes_.clear();
  Visit(root, -1);
  root_ = &root;
  version_ = GameObject::StructureVersion();
}

void LayoutPlan::Run(GameObject& root) {
  if (&root != root_ || version_ != GameObject::StructureVersion()) Build(root);
  // A layout step could add or remove objects; the rest of this pass then runs on the full
  // walk, and the next pass plans the new tree.
  auto changed = [&] { return version_ != GameObject::StructureVersion(); };

  // Only the sliders of active objects, as a walk that stops at inactive ones finds them.
  for (Slider* s : sliders_)
    if (s->gameObject()->activeInHierarchy()) s->UpdateVisuals();
  if (changed()) return RebuildLayout(root);

  for (Fitting& f : fittings_) {
    if (!f.go->activeInHierarchy()) continue;
    for (auto* g : f.groups)
      if (g->enabled()) g->Apply();
    for (auto* c : f.fitters)
      if (c->enabled()) c->Apply();
    if (changed()) return RebuildLayout(root);
  }

  // Each rectangle's size from its parent's, already known: the same arithmetic size() does
  // up the whole parent chain for every rectangle.
  sizes_.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.own) {
      sizes_[i] = n.own->canvasSize();
      n.rect->SyncTransform();
    } else if (n.parent >= 0) {
      const Vec2 parentSize = sizes_[static_cast<size_t>(n.parent)];
      sizes_[i] = n.rect->SizeIn(parentSize);
      n.rect->MoveTransformTo(n.rect->PivotPositionIn(nodes_[static_cast<size_t>(n.parent)].rect->RectOfSize(parentSize)));
    } else {
      sizes_[i] = n.rect->sizeDelta;
      n.rect->MoveTransformTo(n.rect->anchoredPosition);
    }
  }
}

}  // namespace rl::ui
