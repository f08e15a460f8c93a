#pragma once
// Base of the game's own buttons. Turns the toolkit's pointer click into the game's click:
// ignored while the button is locked or a scene load runs; otherwise the click event, the
// common click sound, then the subclass's action.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_interfaces.h"

namespace rl {

using ui::PointerEventData;

class UIBaseButton : public Component, public ui::IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData& eventData) override;
  void Lock() { _isLocked = true; }
  void Unlock() { _isLocked = false; }

  bool _isLocked = false;
  Event<const PointerEventData&> OnClickEvent;

 protected:
  virtual void OnClick(const PointerEventData& eventData) = 0;
};

}  // namespace rl
