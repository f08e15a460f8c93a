#pragma once
// Building blocks for the UI tests: a canvas, panels and recording handlers.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace rl::ui::test {

// An image of `size` canvas units centred at `pos` from the canvas centre.
inline GameObject& Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                         Color color = Color::White()) {
  GameObject& go = CreateUiObject(parent, name, {0.5f, 0.5f}, pos, size);
  go.AddComponent<Image>()->color = color;
  return go;
}

// Remembers every pointer notification it gets, by name.
class Recorder : public ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

class DragRecorder : public ComponentT<DragRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  std::vector<std::string> events;
  Vec2 lastDelta;
  void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    events.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

// Only hears the start and end of drags (a carousel next to its scroll view).
class DragEndsListener : public ComponentT<DragEndsListener>,
                         public IBeginDragHandler,
                         public IEndDragHandler {
 public:
  int begins = 0, ends = 0;
  void OnBeginDrag(const PointerEventData&) override { ++begins; }
  void OnEndDrag(const PointerEventData&) override { ++ends; }
};

}  // namespace rl::ui::test
