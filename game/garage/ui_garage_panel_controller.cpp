/*
 * Keeps the garage screen in step with a single focused car. Awake picks that car and fills the
 * showcase and panels; StepCar moves the focus and refreshes them again. SetFocusedCar applies the
 * ownership rule, which decides whether the start button and upgrade row or the lock are shown.
 * The car panel and the upgrade panel take turns: opening one hides the other. Inventory events
 * reapply the ownership rule or redraw the upgrade buttons.
 */
#include "game/garage/ui_garage_panel_controller.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/garage/ui_car_panel_controller.h"
#include "game/garage/ui_car_selector.h"
#include "game/garage/ui_upgrade_button.h"
#include "game/garage/ui_upgrade_panel_controller.h"
#include "game/session/gameplay_context.h"

namespace rl {

namespace {
void SetShown(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UIGaragePanelController::Awake() {
  // These subscriptions last until OnDestroy, unlike the inventory ones, which are dropped on
  // every disable.
  for (const auto& button : _upgradeButtons)
    if (button)
      _buttonTokens->push_back(
          button->OnClickEvent.Subscribe([this](UpgradeType kind) { OnUpgradeClick(kind); }));

  const auto& cars = CarsSettings::Instance().CarsInfos;
  if (cars.empty()) {
    Log::Error("Garage: the catalogue has no car to show");
    return;
  }
  GameplayContext& context = GameplayContext::Instance();
  if (!context.SelectedCar()) context.SetSelectedCar(cars.front());
  // Sets _focusedCar, which all the steps below read, so it has to come first.
  SetFocusedCar(*context.SelectedCar());

  if (_carSelector) {
    _carSelector->Init();
    // No second setup is asked for: freshly made cars install their upgrades on their own first
    // frame.
    _carSelector->SetCar(*_focusedCar, false);
  }
  if (_carPanel) _carPanel->Show(*_focusedCar);
  if (_upgradePanel) _upgradePanel->Hide();
  UpdateNavigation();
  LayoutCategoryPanel();
}

void UIGaragePanelController::OnEnable() {
  InventoryService& inventory = *InventoryService::Instance();
  *_carToken = inventory.OnCarPurchased.Subscribe([this](const std::string& carId) {
    // Focusing the same car again lets the focus rule find it owned now.
    if (_focusedCar && carId == _focusedCar->Id) SetFocusedCar(CarInfo(*_focusedCar));
  });
  *_upgradeToken = inventory.OnUpgradePurchased.Subscribe(
      [this](const std::string&, const std::string&) { UpdateUpgradeButtons(); });
}

void UIGaragePanelController::OnDisable() {
  _carToken->Unsubscribe();
  _upgradeToken->Unsubscribe();
}

void UIGaragePanelController::OnDestroy() {
  for (auto& token : *_buttonTokens) token.Unsubscribe();
  _buttonTokens->clear();
}

void UIGaragePanelController::RemapRefs(const RefRemapper& r) {
  r(_upgradePanel);
  r(_carPanel);
  r(_upgradeCategoryPanel);
  r(_upgradeButtons);
  r(_previousButton);
  r(_nextButton);
  r(_locker);
  r(_carSelector);
  r(_startButton);
}

// Updates only the focus, the selected car and the controls that depend on ownership. Callers
// refresh the showcase, the panels and the navigation themselves.
void UIGaragePanelController::SetFocusedCar(const CarInfo& car) {
  _focusedCar = car;
  if (InventoryService::Instance()->IsCarPurchased(car.Id)) {
    GameplayContext::Instance().SetSelectedCar(car);
    SetShown(_startButton, true);
    SetShown(_upgradeCategoryPanel, true);
    UpdateUpgradeButtons();
    SetShown(_locker, false);
  } else {
    // The run keeps the last owned car that was in focus.
    SetShown(_startButton, false);
    SetShown(_upgradeCategoryPanel, false);
    SetShown(_locker, true);
  }
}

void UIGaragePanelController::UpdateUpgradeButtons() {
  if (!_focusedCar) return;
  for (const auto& button : _upgradeButtons) {
    if (!button) continue;
    const UpgradeType kind = button->UpgradeType();
    const std::vector<UpgradeInfo>* list = _focusedCar->GetUpgradeForType(kind);
    const UpgradeInfo* installed = _focusedCar->GetInstalledUpgradeForType(kind);
    const int count = list ? static_cast<int>(list->size()) : 0;
    // The index of the installed upgrade in its list, or -1 when none is installed or found. With
    // four upgrades and index 1 installed, the button gets 1 lit mark of 3 and the price of index
    // 2. With index 3 installed there is no next entry, so the price is 0 and the button shows the
    // maximum-level text.
    int i = -1;
    if (list && installed)
      for (int k = 0; k < count; ++k)
        if ((*list)[static_cast<size_t>(k)].Id == installed->Id) {
          i = k;
          break;
        }
    const int32_t nextPrice = i + 1 < count ? (*list)[static_cast<size_t>(i + 1)].Price : 0;
    button->UpdateView(i, count - 1, nextPrice);
  }
}

int UIGaragePanelController::FocusedPosition() const {
  if (!_focusedCar) return -1;
  const auto& cars = CarsSettings::Instance().CarsInfos;
  for (size_t p = 0; p < cars.size(); ++p)
    if (cars[p].Id == _focusedCar->Id) return static_cast<int>(p);
  // Also the answer when the focused car's id is not in the catalogue.
  return -1;
}

void UIGaragePanelController::UpdateNavigation() {
  const int p = FocusedPosition();
  const int count = static_cast<int>(CarsSettings::Instance().CarsInfos.size());
  SetShown(_previousButton, true);
  SetShown(_nextButton, true);
  // Both tests can hold: with a single car, p = 0 and count - 1 = 0, so both buttons are hidden. A
  // position of -1 hides only the previous button if the catalogue has cars.
  if (p <= 0) SetShown(_previousButton, false);
  if (p >= count - 1) SetShown(_nextButton, false);
}

void UIGaragePanelController::LayoutCategoryPanel() {
  if (!_upgradeCategoryPanel) return;
  auto* group = _upgradeCategoryPanel->GetComponent<ui::HorizontalLayoutGroup>();
  if (!group) return;
  const float ratio =
      static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(Platform::ScreenHeight());
  // Narrow screens get tight spacing so the row takes less width: 4:3 gives about 1.33 and is
  // packed, 16:9 gives about 1.78 and is spread out.
  if (ratio < 1.6f) {
    group->spacing = 3;
    group->padding = {4, 4, 5, 5};
  } else {
    group->spacing = 35;
    group->padding = {20, 20, 5, 5};
  }
}

void UIGaragePanelController::OnUpgradeClick(UpgradeType kind) {
  if (!_focusedCar) return;
  for (const auto& button : _upgradeButtons)
    if (button) button->SetSelected(button->UpgradeType() == kind);
  if (_upgradePanel) _upgradePanel->Show(*_focusedCar, kind);
  if (_carPanel) _carPanel->Hide();
}

void UIGaragePanelController::CloseUpgradePanel() {
  if (!_focusedCar) return;
  for (const auto& button : _upgradeButtons)
    if (button) button->SetSelected(false);
  if (_upgradePanel) _upgradePanel->Hide();
  // Show redraws from the inventory, so the panel returns with current ownership.
  if (_carPanel) _carPanel->Show(*_focusedCar);
}

void UIGaragePanelController::NextCar() { StepCar(+1); }
void UIGaragePanelController::PreviousCar() { StepCar(-1); }

void UIGaragePanelController::StepCar(int delta) {
  const auto& cars = CarsSettings::Instance().CarsInfos;
  if (cars.empty() || !_focusedCar) return;
  const int count = static_cast<int>(cars.size());
  int position = FocusedPosition() + delta;
  // Clamps instead of wrapping: stepping forward from the last of five cars gives 5, cut back to
  // 4. An unknown position of -1 ends at index 0 in either direction.
  position = delta > 0 ? std::min(position, count - 1) : std::max(position, 0);
  SetFocusedCar(cars[static_cast<size_t>(position)]);
  if (_carSelector) _carSelector->SetCar(*_focusedCar, true);
  if (_carPanel) _carPanel->Show(*_focusedCar);
  // The upgrade panel holds its own copy of the earlier car, so it is closed and the button
  // highlights are cleared.
  if (_upgradePanel) _upgradePanel->Hide();
  for (const auto& button : _upgradeButtons)
    if (button) button->SetSelected(false);
  UpdateNavigation();
}

}  // namespace rl
