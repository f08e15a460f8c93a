#pragma once
// Pointer notifications a component can take by deriving from these next to its component
// base, e.g. `class Card : public ComponentT<Card>, public ui::IPointerClickHandler`.
//
// The event system finds a receiver by walking from the topmost hit object up its parents and
// taking the first object with an enabled component of the interface; every such component
// on that object is called (a scroll view and a carousel on one object both hear the drag).
#include "engine/ui/pointer_event_data.h"

namespace rl::ui {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press and a release on the same receiver without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Told at the press, before any drag: a scroll view stops its coasting here.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace rl::ui
