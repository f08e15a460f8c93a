#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {
namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& go) {
  std::vector<RectTransform*> out;
  for (auto& ch : go.children())
    if (ch->activeSelf())
      if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

}  // namespace

Vec2 HorizontalLayoutGroup::preferredSize() const {
  const auto kids = LaidOutChildren(*gameObject());
  float w = static_cast<float>(padding.left + padding.right), h = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Vec2 s = kids[i]->size();
    w += s.x + (i ? spacing : 0);
    h = std::max(h, s.y);
  }
  return {w, h + static_cast<float>(padding.top + padding.bottom)};
}

void HorizontalLayoutGroup::Apply() {
  const auto kids = LaidOutChildren(*gameObject());
  if (kids.empty()) return;
  const Rect r = RectOf(*gameObject()).rect();
  const float innerW = r.w - static_cast<float>(padding.left + padding.right);
  const float innerH = r.h - static_cast<float>(padding.top + padding.bottom);
  const float n = static_cast<float>(kids.size());

  std::vector<Vec2> sizes;
  for (auto* k : kids) {
    Vec2 s = k->size();
    if (childControlWidth && childForceExpandWidth) s.x = std::max(0.0f, (innerW - spacing * (n - 1)) / n);
    if (childControlHeight && childForceExpandHeight) s.y = std::max(0.0f, innerH);
    sizes.push_back(s);
  }
  float total = spacing * (n - 1);
  for (Vec2 s : sizes) total += s.x;

  float x = static_cast<float>(padding.left) + (innerW - total) * AnchorX(childAlignment);
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform& k = *kids[i];
    const Vec2 s = sizes[i];
    const float top = static_cast<float>(padding.top) + (innerH - s.y) * (1 - AnchorY(childAlignment));
    // Anchored to the group's top-left corner: positions below are measured from there.
    k.anchorMin = k.anchorMax = {0, 1};
    k.sizeDelta = s;
    k.anchoredPosition = {x + k.pivot.x * s.x, -(top + (1 - k.pivot.y) * s.y)};
    x += s.x + spacing;
  }
}

void ContentSizeFitter::Apply() {
  auto* group = GetComponent<HorizontalLayoutGroup>();
  if (!group) return;
  RectTransform& rt = RectOf(*gameObject());
  const Vec2 pref = group->preferredSize();
  if (fitWidth) rt.SetSizeWithCurrentAnchors(0, pref.x);
  if (fitHeight) rt.SetSizeWithCurrentAnchors(1, pref.y);
}

namespace {

void LayoutPass(GameObject& go) {
  if (!go.activeInHierarchy()) return;
  for (auto& ch : go.children()) LayoutPass(*ch);
  for (auto* g : go.GetComponents<HorizontalLayoutGroup>())
    if (g->enabled()) g->Apply();
  for (auto* f : go.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Apply();
}

void SyncPass(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SyncTransform();
  for (auto& ch : go.children()) SyncPass(*ch);
}

}  // namespace

void RebuildLayout(GameObject& root) {
  LayoutPass(root);
  SyncPass(root);
}

}  // namespace rl::ui
