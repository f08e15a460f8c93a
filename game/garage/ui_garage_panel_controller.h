#pragma once
// Runs the garage screen: one catalogue car in focus, stepped with the previous and next
// controls; the showcase and the car panel show it; for an owned car the row of upgrade
// buttons opens the upgrade panel of a kind. Focusing an owned car makes it the car of the
// next run. Purchases update the screen at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/catalogue/car_info.h"

namespace rl {

class UICarPanelController;
class UICarSelector;
class UIUpgradeButton;
class UIUpgradePanelController;

class UIGaragePanelController : public ComponentT<UIGaragePanelController> {
 public:
  void NextCar();
  void PreviousCar();
  // Back from the upgrade panel to the car's information (the panel's close control).
  void CloseUpgradePanel();

  const CarInfo* focusedCar() const { return _focusedCar ? &*_focusedCar : nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<UIUpgradePanelController> _upgradePanel;
  Ref<UICarPanelController> _carPanel;
  Ref<GameObject> _upgradeCategoryPanel;
  std::vector<Ref<UIUpgradeButton>> _upgradeButtons;
  Ref<GameObject> _previousButton;
  Ref<GameObject> _nextButton;
  Ref<GameObject> _locker;
  Ref<UICarSelector> _carSelector;
  Ref<GameObject> _startButton;

 private:
  void SetFocusedCar(const CarInfo& car);
  void UpdateUpgradeButtons();
  void UpdateNavigation();
  void LayoutCategoryPanel();
  void OnUpgradeClick(UpgradeType kind);
  void StepCar(int delta);
  int FocusedPosition() const;

  std::optional<CarInfo> _focusedCar;
  Transient<std::vector<EventToken>> _buttonTokens;
  Transient<EventToken> _carToken;
  Transient<EventToken> _upgradeToken;
};

}  // namespace rl
