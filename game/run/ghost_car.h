#pragma once
// The ghost's car: the looks of the car it was driven with (body, driver, the installed
// parts, wheels and struts; their fills, without outlines), see-through and one layer behind the
// player's car, with no body, collider or sound: nothing of the run can touch it or be
// touched by it. It is moved by setting a recorded pose.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {

class GameObject;
class Scene;
class ShapeRenderer;
struct CarTemplate;
struct GhostLooks;
struct GhostPose;

class GhostCar : public ComponentT<GhostCar> {
 public:
  static constexpr float kAlpha = 0.35f;

  // The ghost of `car` with the upgrade levels of `looks` (a level the template does not have
  // shows its last one), hidden until its first pose.
  static GhostCar* Build(const CarTemplate& car, const GhostLooks& looks, Scene* scene = nullptr,
                         float alpha = kAlpha);

  void SetPose(const GhostPose& pose);

  void RemapRefs(const RefRemapper& r) override;

  struct Wheel {
    Ref<GameObject> hub;    // turns with the recorded wheel
    Ref<GameObject> disc;   // follows the hub without turning
    Ref<GameObject> strut;  // stretched from its top to the hub
    Vec2 strutTop{};
    float restLength = 0;   // strut top to the hub at rest
  };
  std::vector<Wheel> _wheels;
  std::vector<Ref<ShapeRenderer>> _renderers;
};

}  // namespace rl
