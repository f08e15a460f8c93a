#include "game/run/ghost_car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/shape_renderer.h"
#include "game/run/ghost_recording.h"
#include "game/vehicle/car_factory.h"
#include "game/vehicle/car_template.h"

namespace rl {

namespace {

using namespace car_factory;

struct Looks {
  int layer;
  Color tint;
  std::vector<Ref<ShapeRenderer>>& renderers;

  void Add(GameObject* go, const ShapeDoc& doc, int order) {
    if (doc.is_null()) return;
    auto* r = go->AddComponent<ShapeRenderer>();
    std::vector<Shape> shapes = ShapeRenderer::FromJson(doc);
    // Fills and strips only: a see-through outline costs the software renderer as much as
    // the fills it rims (a Meadow run frame took 7.8 ms with them, 5.8 ms without; 5.5 ms
    // with no ghost), and at this alpha the rims barely show.
    for (Shape& s : shapes) {
      s.outline.reset();
      s.highlight.reset();
    }
    r->SetShapes(std::move(shapes));
    r->layer = layer;
    r->order = order;
    r->tint = tint;
    renderers.push_back(r);
  }
};

GameObject* Child(GameObject* parent, const std::string& name, Vec2 at) {
  GameObject* go = parent->CreateChild(name);
  go->transform().SetLocalPosition(at);
  return go;
}

}  // namespace

namespace {

// The level the ghost wears of a kind: as recorded, or the last the template has.
template <class Def>
const Def* Level(const std::vector<Def>& levels, uint8_t index) {
  if (levels.empty()) return nullptr;
  return &levels[std::min<size_t>(index, levels.size() - 1)];
}

}  // namespace

GhostCar* GhostCar::Build(const CarTemplate& t, const GhostLooks& worn, Scene* scene, float alpha) {
  GameObject* root = World::Get().CreateObject("Ghost " + t.id, scene);
  auto* ghost = root->AddComponent<GhostCar>();
  // One layer behind the car's own, so the player's car is always the one in front.
  Looks looks{t.layer - 1, Color(1, 1, 1, alpha), ghost->_renderers};

  looks.Add(root, t.body.looks, kBodyOrder);
  looks.Add(Child(root, "BodyBack", {}), t.body.backLooks, kBodyBackOrder);
  GameObject* driver = Child(root, "Driver", {});
  looks.Add(driver, t.driver.looks, kDriverOrder);
  looks.Add(Child(driver, "Head", t.driver.headPosition), t.driver.headLooks, kDriverOrder);
  // The levels the driver had installed: a bigger tank, knobbier and larger tyres.
  const EngineLevelDef* engine = Level(t.engines, worn.engine);
  const TransmissionLevelDef* transmission = Level(t.transmissions, worn.transmission);
  const SuspensionLevelDef* suspension = Level(t.suspensions, worn.suspension);
  const WheelSetLevelDef* wheels = Level(t.wheelSets, worn.wheels);
  const BreaksLevelDef* breaks = Level(t.breaks, worn.breaks);
  const FuelLevelDef* fuel = Level(t.fuels, worn.fuel);
  GameObject* parts = Child(root, "Parts", {});
  if (engine) looks.Add(parts, engine->looks, kPartsOrder);
  if (transmission) looks.Add(parts, transmission->looks, kPartsOrder);
  if (suspension) looks.Add(parts, suspension->looks, kPartsOrder);
  if (wheels) looks.Add(parts, wheels->looks, kPartsOrder);
  if (breaks) looks.Add(parts, breaks->looks, kPartsOrder);
  if (fuel) looks.Add(parts, fuel->looks, kPartsOrder);

  for (size_t i = 0; i < t.wheels.size(); ++i) {
    const CarWheelPositionDef& at = t.wheels[i];
    Wheel w;
    w.hub = Child(root, "Wheel" + std::to_string(i), at.position);
    if (wheels && i < wheels->wheels.size()) looks.Add(w.hub, wheels->wheels[i].looks, kWheelOrder);
    w.disc = Child(root, "Disc" + std::to_string(i), at.position);
    if (breaks && i < breaks->discs.size()) looks.Add(w.disc, breaks->discs[i], kDiscOrder);
    w.strut = Child(root, "Strut" + std::to_string(i), at.strutTop);
    if (suspension && i < suspension->items.size())
      looks.Add(w.strut, suspension->items[i].looks, kStrutOrder);
    w.strutTop = at.strutTop;
    w.restLength = at.position.y - at.strutTop.y;
    ghost->_wheels.push_back(w);
  }
  root->SetActive(false);
  return ghost;
}

void GhostCar::SetPose(const GhostPose& pose) {
  GameObject* go = gameObject();
  go->transform().SetPosition(pose.position);
  go->transform().SetRotation(pose.rotation);
  for (size_t i = 0; i < _wheels.size() && i < pose.wheels.size(); ++i) {
    const Wheel& w = _wheels[i];
    const GhostWheelPose& p = pose.wheels[i];
    if (w.hub) {
      w.hub->transform().SetLocalPosition(p.position);
      w.hub->transform().SetLocalRotation(p.rotation);
    }
    if (w.disc) w.disc->transform().SetLocalPosition(p.position);
    // As the car's own struts do: a strut authored at its wheel's height has nothing to stretch.
    if (w.strut && std::fabs(w.restLength) > 1e-6f)
      w.strut->transform().SetLocalScale({1, (p.position.y - w.strutTop.y) / w.restLength, 1});
  }
  if (!go->activeSelf()) go->SetActive(true);
}

void GhostCar::RemapRefs(const RefRemapper& r) {
  for (Wheel& w : _wheels) {
    r(w.hub);
    r(w.disc);
    r(w.strut);
  }
  r(_renderers);
}

}  // namespace rl
