/*
 * Keeps one instance of each catalogue car that could be made and shows at most one at a time.
 * Init must run before SetCar, which only searches the instances already made. SetCar activates
 * the match and hands it to the stage, and an upgrade bought for that car sets it up and settles
 * it again.
 */
#include "game/garage/ui_car_selector.h"

#include "engine/core/log.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/garage/showcase_stage.h"
#include "game/vehicle/car_controller.h"

namespace rl {

namespace {
Vec3 SpotOf(const GameObject* spawn) { return spawn ? spawn->transform().position() : Vec3{}; }
}  // namespace

void UICarSelector::Init() {
  _carsInstances.clear();
  const Vec3 spot = SpotOf(_spawnObject);
  for (const CarInfo& info : CarsSettings::Instance().CarsInfos) {
    GameObject* car = info.InstantiateCar();
    CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
    if (!controller) {
      Log::Error("Garage: car \"{}\" could not be made for the showcase", info.Id);
      // A car that fails is left out of the list, so focusing it later shows no car at all.
      continue;
    }
    car->SetActive(false);
    controller->SetGarageMode();
    car->transform().SetPosition(spot);
    car->transform().SetRotation(0);
    _carsInstances.push_back(controller);
  }
}

void UICarSelector::SetCar(const CarInfo& focusedCar, bool reinitCar) {
  const Vec3 spot = SpotOf(_spawnObject);
  _currentCarController = nullptr;
  for (const auto& car : _carsInstances) {
    if (!car) continue;
    car->transform().SetPosition(spot);
    car->transform().SetRotation(0);
    car->gameObject()->SetActive(false);
  }
  for (const auto& car : _carsInstances)
    if (car && car->Id == focusedCar.Id) {
      _currentCarController = car;
      break;
    }
  // With no match by id, every instance stays deactivated and the stage is not told.
  if (!_currentCarController) return;
  // Activation comes before Present because the stage's Settle skips wheels that are not active in
  // the hierarchy.
  _currentCarController->gameObject()->SetActive(true);
  if (reinitCar) _currentCarController->Init();
  if (_stage) _stage->Present(_currentCarController);
}

void UICarSelector::OnEnable() {
  *_upgradeToken = InventoryService::Instance()->OnUpgradePurchased.Subscribe(
      [this](const std::string& carId, const std::string&) { OnUpgradePurchased(carId); });
}

void UICarSelector::OnDisable() { _upgradeToken->Unsubscribe(); }

void UICarSelector::OnUpgradePurchased(const std::string& carId) {
  if (!_currentCarController || _currentCarController->Id != carId) return;
  // Init comes before Settle, which measures the wheel radii to find the car's height.
  _currentCarController->Init();
  // A bigger wheel must not sink into the floor; no fade, the car stays where it is.
  if (_stage) _stage->Settle(_currentCarController);
}

void UICarSelector::RemapRefs(const RefRemapper& r) {
  r(_spawnObject);
  r(_carsInstances);
  r(_currentCarController);
  r(_stage);
}

}  // namespace rl
