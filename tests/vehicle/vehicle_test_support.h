#pragma once
// Small builders shared by the vehicle tests: a plain test car as a template document (so a
// test can bend one value), ground made of chains tagged "Ground", and a guard that puts the
// program-wide run state back after each test.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/testing/test_runtime.h"

namespace rl {

class CameraController;
class CarController;
class GameObject;

namespace vehicle_test {

using json = nlohmann::ordered_json;

// A two-wheel car under the catalogue's "rover" ids (so the save knows its upgrades), three
// levels of each kind, without looks: engine levels have MaxWheelRPM 300 / 330 / 360.
json TestCarDoc();
// Builds a car from a document through the real template reader and factory.
CarController* BuildCar(const json& doc);
CarController* BuildShippedCar(const std::string& carId);

// Open ground surface, listed left to right with air above.
GameObject* MakeGround(const std::vector<Vec2>& surface, float friction = 0.6f,
                       const std::string& name = "Ground");
GameObject* MakeFlatGround(float fromX = -50, float toX = 400, float y = 0);
// A camera object with a follow camera on it.
CameraController* MakeFollowCamera();

// Owns the program-wide statics the car reads: run state, throttle, throttle response.
struct RunStateGuard {
  RunStateGuard();
  ~RunStateGuard();
};

// Sets every saved upgrade state of a car; levels listed in `owned` become Opened.
void SetOwnedUpgrades(const std::string& carId, const std::vector<std::string>& owned);

}  // namespace vehicle_test
}  // namespace rl
