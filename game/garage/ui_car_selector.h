#pragma once
// The garage showcase: every catalogue car made once, in garage mode (no driver, no smoke, no
// dust), all parked at one spot; the focused one is active and stands there with its
// installed upgrades, the others wait deactivated.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

struct CarInfo;
class CarController;
class ShowcaseStage;

class UICarSelector : public ComponentT<UICarSelector> {
 public:
  // Makes the showcase cars (each once; a second call replaces the list).
  void Init();
  // Shows the car with the focused car's id; `reinitCar` has it install its upgrades again.
  void SetCar(const CarInfo& focusedCar, bool reinitCar);

  CarController* currentCar() const { return _currentCarController; }
  const std::vector<Ref<CarController>>& cars() const { return _carsInstances; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<GameObject> _spawnObject;
  // The lit platform that eases each change of car and keeps the wheels on the floor;
  // optional.
  Ref<ShowcaseStage> _stage;

 private:
  void OnUpgradePurchased(const std::string& carId);

  std::vector<Ref<CarController>> _carsInstances;
  Ref<CarController> _currentCarController;
  Transient<EventToken> _upgradeToken;
};

}  // namespace rl
