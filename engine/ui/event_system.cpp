#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace rl::ui {
namespace {

// The first object from `go` up whose enabled components include an `I`.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
  return nullptr;
}

// Calls `fn` on every enabled `I` of `go`. The list is taken first and each component is
// checked again before its call: a handler may deactivate or destroy its neighbours.
template <class I, class F>
void Execute(GameObject* go, F fn) {
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<I*>(c));
  }
}

}  // namespace

EventSystem& EventSystem::Current() {
  static EventSystem system;
  return system;
}

Graphic* EventSystem::RaycastTop(Vec2 p) const {
  auto canvases = Canvas::AllInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    auto graphics = (*it)->GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* gr = *g;
      if (!gr->raycastTarget) continue;
      const GameObject& go = *gr->gameObject();
      if (!CanvasGroup::BlocksRaycastsAt(go) || !RectMask::PointVisible(go, p)) continue;
      if (gr->Raycast(p)) return gr;
    }
  }
  return nullptr;
}

GameObject* EventSystem::ObjectUnder(Vec2 p) const {
  Graphic* g = RaycastTop(p);
  return g ? g->gameObject() : nullptr;
}

const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Reset() { pointers_.clear(); }

void EventSystem::Process() {
  if (!enabled) {
    pointers_.clear();
    return;
  }
  std::vector<int> seen;
  for (const Touch& t : Input::touches()) {
    if (t.source != TouchSource::Screen && t.source != TouchSource::Mouse) continue;
    seen.push_back(t.fingerId);
    ProcessTouch(t);
  }
  // Fingers that vanished without an end (input was reset) are dropped quietly.
  std::erase_if(pointers_, [&](const auto& kv) {
    return std::find(seen.begin(), seen.end(), kv.first) == seen.end();
  });
}

void EventSystem::ProcessTouch(const Touch& t) {
  auto it = pointers_.find(t.fingerId);
  if (t.phase == TouchPhase::Began) {
    PointerEventData p;
    p.pointerId = t.fingerId;
    p.position = p.pressPosition = t.position;
    it = pointers_.insert_or_assign(t.fingerId, p).first;
    Press(it->second);
    return;
  }
  if (it == pointers_.end()) return;  // pressed before the UI was listening
  PointerEventData& p = it->second;
  if (t.position != p.position) {
    p.delta = t.position - p.position;
    p.position = t.position;
    Move(p);
  }
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    Release(p, t.phase == TouchPhase::Canceled);
    pointers_.erase(t.fingerId);
  }
}

void EventSystem::Press(PointerEventData& p) {
  GameObject* hit = ObjectUnder(p.position);
  p.pointerCurrentRaycast = hit;
  p.delta = {};
  p.dragging = false;
  p.eligibleForClick = true;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  p.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
  p.pointerDrag = FindHandler<IDragHandler>(hit);
  if (p.pointerDrag)
    Execute<IInitializePotentialDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnInitializePotentialDrag(p); });
  if (down) Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(p); });
}

void EventSystem::Move(PointerEventData& p) {
  if (!p.pointerDrag) return;
  if (!p.dragging) {
    if ((p.position - p.pressPosition).Length() <= dragThreshold) return;
    p.dragging = true;
    Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnBeginDrag(p); });
    // The drag owns the finger now: whatever was pressed beneath is released, unclicked.
    if (p.pointerPress && p.pointerPress != p.pointerDrag)
      Execute<IPointerUpHandler>(p.pointerPress.get(), [&](auto& h) { h.OnPointerUp(p); });
    if (p.pointerPress != p.pointerDrag) p.pointerPress = nullptr;
    p.eligibleForClick = false;
  }
  Execute<IDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, bool canceled) {
  GameObject* hit = ObjectUnder(p.position);
  p.pointerCurrentRaycast = hit;
  if (p.pointerPress) {
    Execute<IPointerUpHandler>(p.pointerPress.get(), [&](auto& h) { h.OnPointerUp(p); });
    if (!canceled && p.eligibleForClick && p.pointerPress.get() == FindHandler<IPointerClickHandler>(hit)) {
      p.clickCount = 1;
      Execute<IPointerClickHandler>(p.pointerPress.get(), [&](auto& h) { h.OnPointerClick(p); });
    }
  }
  if (p.dragging && p.pointerDrag)
    Execute<IEndDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerPress = nullptr;
  p.pointerDrag = nullptr;
}

}  // namespace rl::ui
