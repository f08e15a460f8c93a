/*
 * Writes the driven distance into a label: SetCar hooks ValueChanged to the car's distance event,
 * so the label keeps its old text until the first report.
 */
#include "game/hud/ui_distance_controller.h"

#include <string>

#include "engine/ui/label.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void UIDistanceController::RemapRefs(const RefRemapper& r) {
  r(_distanceLabel);
}

void UIDistanceController::SetCar(CarController* car) {
  if (car) car->OnDistanceChanged.Subscribe([this](int32_t d) { ValueChanged(d); });
}

void UIDistanceController::ValueChanged(int32_t distance) {
  if (_distanceLabel) _distanceLabel->text = std::to_string(distance) + "m";
}

}  // namespace rl
