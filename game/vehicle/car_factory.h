#pragma once
// Turns a car template into the object tree the car controller expects:
//
//   <id>  tag "Car": Rigidbody2D, PolygonCollider2D, looks, CarController,
//         one WheelJoint2D and one DistanceJoint2D per wheel position
//     Driver (looks) / Head (trigger circle, CarCapController, looks)
//     Exhaust, Dust0..n (particle emitters)
//     <upgrade id> per level of every kind, each with its component and looks; the struts,
//     wheels and brake discs of a level are children of that level's object
//
// Every collider of the car shares one negative collision group, so the car's own parts never
// collide with each other while all of them (the head trigger too) meet the ground. Only the
// base level of each kind starts active; the car's set-up installs the owned ones.
#include <string>

#include "game/vehicle/car_template.h"

namespace rl {

class GameObject;
class Scene;
struct CarInfo;

namespace car_factory {

constexpr int kCarCollisionGroup = -1;

// Back to front inside the car's layer (anything drawn in a car's looks stacks the same way).
enum DrawOrder {
  kExhaustOrder = 0,
  kBodyBackOrder = 1,
  kDriverOrder = 2,
  kBodyOrder = 3,
  kDiscOrder = 4,
  kWheelOrder = 5,
  kStrutOrder = 6,  // over the wheel, so the travel shows
  kPartsOrder = 7,
  kDustOrder = 8,
};

// Builds the tree in `scene` (the active scene when null). Fields are set before Awake.
GameObject* Build(const CarTemplate& car, Scene* scene = nullptr);
// Loads "Objects/Cars/<carId>" and builds it. Throws AssetError for a bad template.
GameObject* Instantiate(const std::string& carId, Scene* scene = nullptr);
// Makes CarInfo::InstantiateCar build cars through this factory.
void Install();

}  // namespace car_factory
}  // namespace rl
