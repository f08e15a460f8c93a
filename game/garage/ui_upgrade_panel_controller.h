#pragma once
// The upgrade panel of one kind of the focused car: the kind's title and description, the
// level counter, the price of the next level not owned and the buy control. Levels are bought
// one at a time, lowest missing first, without a confirmation.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/upgrade_info.h"
#include "game/catalogue/upgrade_type.h"

namespace rl {

namespace ui {
class Label;
}
class UIBaseButton;

class UIUpgradePanelController : public ComponentT<UIUpgradePanelController> {
 public:
  void Show(const CarInfo& focusedCar, UpgradeType upgradeType);
  void Hide();

  // The level the buy control would buy, or null when every level is owned.
  const UpgradeInfo* focusedUpgrade() const { return _focusedUpgrade ? &*_focusedUpgrade : nullptr; }
  UpgradeType upgradeType() const { return _upgradeType; }

  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<ui::Label> _titleLabel;
  Ref<ui::Label> _descriptionLabel;
  Ref<ui::Label> _counterLabel;
  Ref<ui::Label> _priceLabel;
  Ref<UIBaseButton> _upgradeButton;

 private:
  const std::vector<UpgradeInfo>* GetCurrentUpgradeList() const;
  void UpdateView();
  void Buy();

  // Copies: the panel must not dangle if the catalogue is read again.
  std::optional<CarInfo> _focusedCar;
  std::optional<UpgradeInfo> _focusedUpgrade;
  UpgradeType _upgradeType = UpgradeType::None;
  Transient<EventToken> _buyToken;
};

}  // namespace rl
