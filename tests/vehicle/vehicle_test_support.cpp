/*
 * Supplies the vehicle tests with cars, ground, a camera and known starting values. A test can
 * take the car document, bend a value in it and pass it on to be parsed into a template, built by
 * the factory and returned as the controller on the new object. Ground and camera objects go
 * straight into the current world. Run state, input values and the time scale are program-wide, so
 * the guard sets them both when it is created and when it is destroyed.
 */
#include "tests/vehicle/vehicle_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/physics/physics_material2d.h"
#include "engine/render/camera.h"
#include "game/catalogue/inventory_service.h"
#include "game/session/camera_controller.h"
#include "game/session/run_state.h"
#include "game/session/input_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_factory.h"
#include "game/vehicle/car_template.h"

namespace rl::vehicle_test {

namespace {

// Calls the callback once per level and stamps the id afterwards, so an "Id" set by the callback
// would be overwritten. With kind "engine" and count 3 the ids run from rover_engine_0 to
// rover_engine_2.
json Levels(const char* kind, int count, const std::function<json(int)>& values) {
  json list = json::array();
  for (int l = 0; l < count; ++l) {
    json level = values(l);
    level["Id"] = std::string("rover_") + kind + "_" + std::to_string(l);
    list.push_back(level);
  }
  return list;
}

}  // namespace

json TestCarDoc() {
  json doc;
  doc["Id"] = "rover";
  doc["ReverseSpeedTreshold"] = 1.0;
  // A brace list becomes a JSON object only when each element is a pair starting with a string, so
  // these number pairs stay arrays of points.
  doc["Body"] = {{"Mass", 200},
                 {"CenterOfMass", {0.0, -0.2}},
                 {"Collider", {{-1.4, -0.3}, {1.4, -0.3}, {1.4, 0.4}, {-1.4, 0.4}}}};
  // Each strut is 0.1 - (-0.5) = 0.6 long at rest. The strut test counts on this: a wheel 0.3
  // lower gives 0.9 / 0.6 = 1.5.
  doc["Wheels"] = {{{"Position", {1.0, -0.5}}, {"StrutTop", {1.0, 0.1}}},
                   {{"Position", {-1.0, -0.5}}, {"StrutTop", {-1.0, 0.1}}}};
  doc["Driver"] = {{"Head", {{"Position", {0.0, 0.7}}, {"Radius", 0.25}}}};
  doc["Exhaust"] = {{"Position", {-1.4, -0.2}}};
  json up;
  up["Engine"] = Levels("engine", 3, [](int l) {
    return json{{"MaxTorque", 600 + 100 * l}, {"MaxWheelRPM", 300 + 30 * l},
                {"ReverseMaxWheelRPM", 100}, {"FuelConsumption", 1.0}, {"BoostSensivity", 2 + l}};
  });
  up["Transmission"] = Levels("transmission", 3, [](int l) {
    return json{{"TorqueMultiplier", 1.0 + 0.1 * l}, {"TorqueDistribution", {0.5, 0.5}}};
  });
  up["Suspension"] = Levels("suspension", 3, [](int l) {
    json item = {{"DampingRatio", 0.5}, {"Frequency", 4.0 - 0.5 * l}, {"AnchorY", -0.5}};
    return json{{"Items", {item, item}}};
  });
  up["Wheels"] = Levels("wheels", 3, [](int l) {
    json wheel = {{"Radius", 0.4}};
    return json{{"EngineTorqueMultiplier", 1.05}, {"WheelMass", 20},
                {"Friction", 0.8 + 0.1 * l}, {"Wheels", {wheel, wheel}}};
  });
  // The document key is "Breaks" while the ids read rover_brakes_0 to rover_brakes_2, so a test
  // has to use each spelling in its place.
  up["Breaks"] = Levels("brakes", 3, [](int l) { return json{{"BreakTorque", 400 + 100 * l}}; });
  up["Fuel"] = Levels("fuel", 3, [](int l) { return json{{"Capacity", 40 + 10 * l}}; });
  doc["Upgrades"] = up;
  return doc;
}

CarController* BuildCar(const json& doc) {
  GameObject* go = car_factory::Build(ParseCarTemplate(doc, "Objects/Cars/test"));
  return go->GetComponent<CarController>();
}

CarController* BuildShippedCar(const std::string& carId) {
  return car_factory::Instantiate(carId)->GetComponent<CarController>();
}

GameObject* MakeGround(const std::vector<Vec2>& surface, float friction, const std::string& name) {
  // Held until the function returns, so the tag, material and points are set before the activation
  // it defers.
  auto batch = World::Get().DeferActivation();
  GameObject* go = World::Get().CreateObject(name);
  go->SetTag("Ground");
  auto* chain = go->AddComponent<ChainCollider2D>();
  chain->SetSharedMaterial(PhysicsMaterial2D::Create("TestGround", friction, 0));
  chain->SetPoints(surface);
  return go;
}

GameObject* MakeFlatGround(float fromX, float toX, float y) {
  return MakeGround({{fromX, y}, {toX, y}});
}

CameraController* MakeFollowCamera() {
  auto batch = World::Get().DeferActivation();
  GameObject* go = World::Get().CreateObject("Main Camera");
  go->transform().SetPosition({0, 0, -10});
  go->AddComponent<Camera>()->orthographicSize = 3.8f;
  return go->AddComponent<CameraController>();
}

RunStateGuard::RunStateGuard() {
  RunState::State = GameplayState::Menu;
  RunState::OnGamePaused.Clear();
  InputController::Horizontal = 0;
  InputController::Sensivity = 3;
  Time::SetTimeScale(1);
}

// Repeats the constructor's values so that nothing a test changed reaches the next one. WheelTest
// declares its guard before the runtime, so there this runs after the runtime is gone.
RunStateGuard::~RunStateGuard() {
  RunState::State = GameplayState::Menu;
  RunState::OnGamePaused.Clear();
  InputController::Horizontal = 0;
  InputController::Sensivity = 3;
  Time::SetTimeScale(1);
}

void SetOwnedUpgrades(const std::string& carId, const std::vector<std::string>& owned) {
  CarConfig* config = InventoryService::Instance()->inventory().GetCarConfig(carId);
  // A failed ASSERT returns from this helper only; the calling test carries on with the upgrades
  // unchanged.
  ASSERT_NE(config, nullptr);
  for (UpgradeConfig* upgrade : config->AllUpgrades()) {
    // Ids are compared whole. An upgrade left out of the list is closed, level 0 included, and a
    // listed id the car does not have is ignored.
    bool own = std::find(owned.begin(), owned.end(), upgrade->Id) != owned.end();
    upgrade->State = own ? UpgradeState::Opened : UpgradeState::Closed;
  }
}

}  // namespace rl::vehicle_test
