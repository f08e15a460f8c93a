#pragma once
// The focused car's information: its name and description and, while the player does not own
// it, its price and the buy control that starts the car buy flow.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/catalogue/car_info.h"

namespace rl {

namespace ui {
class Label;
}
class UIBaseButton;

class UICarPanelController : public ComponentT<UICarPanelController> {
 public:
  void Show(const CarInfo& focusedCar);
  void Hide();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<ui::Label> _titleLabel;
  Ref<ui::Label> _descriptionLabel;
  Ref<ui::Label> _priceLabel;
  Ref<UIBaseButton> _unlockButton;

 private:
  void UpdateView();
  void OnCarPurchased(const std::string& carId);

  // A copy: the panel must not dangle if the catalogue is read again.
  std::optional<CarInfo> _focusedCar;
  Transient<EventToken> _purchaseToken;
  Transient<EventToken> _unlockToken;
};

}  // namespace rl
