#pragma once
// A plain button: onClick on a click while interactable (and not inside a non-interactable
// CanvasGroup). It tints its target graphic (the Image on its object unless set) while
// pressed and while not interactable; the graphic's own colour is left alone.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"

namespace rl::ui {

class Graphic;

class Button : public ComponentT<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;  // keeps the tint in step with interactable
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void RemapRefs(const RefRemapper& r) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace rl::ui
