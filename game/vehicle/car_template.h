#pragma once
// A car template as data: what "Objects/Cars/<id>" says, checked and ready for the factory.
// Loading validates everything the car relies on later, so a bad file fails at once with its
// name, the entry and the field, not with a wrong index in the middle of a run:
//   Objects/Cars/rover: Upgrades.Wheels[2] "rover_wheels_2": field "Wheels": 1 entries for 2 wheel positions
//
// Document outline (lengths in metres, body-local coordinates, y up; looks are shape
// documents as the shape renderer reads them):
//   Id, ReverseSpeedTreshold, FloatVolumeForEngine, EngineSoundPitchStart?, EngineClip?
//   Body:    Mass, CenterOfMass [x,y], Collider [[x,y]...], Looks, BackLooks?
//   Wheels:  [{Position [x,y], StrutTop [x,y], Droop, Bump}]        one per wheel position
//   Driver:  Looks, Head {Position [x,y], Radius, Looks}
//   Exhaust: Position [x,y], Direction (degrees)
//   Upgrades: Engine, Transmission, Suspension, Wheels, Breaks, Fuel: lists of levels, base first,
//            each {Id, <its values>, Looks?}; Suspension levels carry Items (one per wheel
//            position: DampingRatio, Frequency, AnchorY, Looks), wheel sets carry Wheels (one per
//            wheel position: Radius, Looks), brakes carry Discs (one per wheel position: Looks).
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rl {

using ShapeDoc = nlohmann::ordered_json;  // a shape document; null: nothing drawn

struct CarBodyDef {
  float mass = 100;
  Vec2 centerOfMass{};
  std::vector<Vec2> collider;
  ShapeDoc looks;      // in front of the driver
  ShapeDoc backLooks;  // behind the driver: cab interiors, roll cages seen from inside
};

struct CarWheelPositionDef {
  Vec2 position{};  // rest position of the wheel centre
  Vec2 strutTop{};  // where the visible strut and the travel strap hang on the body
  float droop = 0.3f;  // how far the wheel may hang below its rest position
  float bump = 0.2f;   // how far it may rise above it
};

struct CarDriverDef {
  ShapeDoc looks;
  Vec2 headPosition{};
  float headRadius = 0.2f;
  ShapeDoc headLooks;
};

struct CarExhaustDef {
  Vec2 position{};
  float direction = 180;
};

struct EngineLevelDef {
  std::string id;
  float maxTorque = 0, boostSensivity = 1, maxWheelRpm = 0, reverseMaxWheelRpm = 0,
        fuelConsumption = 1;
  ShapeDoc looks;
};

struct TransmissionLevelDef {
  std::string id;
  float torqueMultiplier = 1;
  std::vector<float> torqueDistribution;
  ShapeDoc looks;
};

struct SuspensionItemDef {
  float dampingRatio = 0.5f, frequency = 7, anchorY = 0;
  ShapeDoc looks;  // the strut, from its top (0, 0) down to the wheel's rest height
};

struct SuspensionLevelDef {
  std::string id;
  std::vector<SuspensionItemDef> items;
  ShapeDoc looks;
};

struct WheelDef {
  float radius = 0.4f;
  ShapeDoc looks;  // centred on the hub; turns with the wheel
};

struct WheelSetLevelDef {
  std::string id;
  float engineTorqueMultiplier = 1.05f, wheelMass = 30, friction = 0.8f, bouncinnes = 0;
  std::vector<WheelDef> wheels;
  ShapeDoc looks;
};

struct BreaksLevelDef {
  std::string id;
  float breakTorque = 0;
  std::vector<ShapeDoc> discs;  // centred on each hub, drawn behind the rim
  ShapeDoc looks;
};

struct FuelLevelDef {
  std::string id;
  float capacity = 40;
  ShapeDoc looks;
};

struct CarTemplate {
  std::string path;  // where it came from, for messages
  std::string id;
  float reverseSpeedTreshold = 1;
  bool floatVolumeForEngine = true;
  float engineSoundPitchStart = 0.8f;
  std::string engineClip = "EngineLoop";
  int layer = 10;
  CarBodyDef body;
  std::vector<CarWheelPositionDef> wheels;
  CarDriverDef driver;
  CarExhaustDef exhaust;
  std::vector<EngineLevelDef> engines;
  std::vector<TransmissionLevelDef> transmissions;
  std::vector<SuspensionLevelDef> suspensions;
  std::vector<WheelSetLevelDef> wheelSets;
  std::vector<BreaksLevelDef> breaks;
  std::vector<FuelLevelDef> fuels;
};

// Parses and checks a template document; `path` names it in errors. Throws AssetError.
CarTemplate ParseCarTemplate(const nlohmann::ordered_json& doc, const std::string& path);
// Loads "Objects/Cars/<carId>" through Resources and parses it, once per car until the assets
// folder changes (Resources::Generation); the shared form copies nothing. Throws AssetError.
std::shared_ptr<const CarTemplate> SharedCarTemplate(const std::string& carId);
CarTemplate LoadCarTemplate(const std::string& carId);

// Whether the cars of this process are ever drawn: yes unless told otherwise. A process that
// draws nothing (the headless autopilot) reads templates without their looks, which are nine
// tenths of a template's bytes and of the time it takes to read one; every look is null then.
void SetCarLooksNeeded(bool needed);

// The fastest wheel motor (degrees per second) the physics step can turn, with a margin.
float MaxWheelDegreesPerSecond();

}  // namespace rl
