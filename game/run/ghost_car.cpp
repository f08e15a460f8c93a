#include "game/run/ghost_car.h"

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

GhostCar* GhostCar::Build(const CarTemplate& t, Scene* scene, float alpha) {
  GameObject* root = World::Get().CreateObject("Ghost " + t.id, scene);
  auto* ghost = root->AddComponent<GhostCar>();
  // One layer behind the car's own, so the player's car is always the one in front.
  Looks looks{t.layer - 1, Color(1, 1, 1, alpha), ghost->_renderers};

  looks.Add(root, t.body.looks, kBodyOrder);
  looks.Add(Child(root, "BodyBack", {}), t.body.backLooks, kBodyBackOrder);
  GameObject* driver = Child(root, "Driver", {});
  looks.Add(driver, t.driver.looks, kDriverOrder);
  looks.Add(Child(driver, "Head", t.driver.headPosition), t.driver.headLooks, kDriverOrder);
  // The base level of every kind: a ghost shows the car, not what its driver had bought.
  GameObject* parts = Child(root, "Parts", {});
  if (!t.engines.empty()) looks.Add(parts, t.engines[0].looks, kPartsOrder);
  if (!t.transmissions.empty()) looks.Add(parts, t.transmissions[0].looks, kPartsOrder);
  if (!t.suspensions.empty()) looks.Add(parts, t.suspensions[0].looks, kPartsOrder);
  if (!t.wheelSets.empty()) looks.Add(parts, t.wheelSets[0].looks, kPartsOrder);
  if (!t.breaks.empty()) looks.Add(parts, t.breaks[0].looks, kPartsOrder);
  if (!t.fuels.empty()) looks.Add(parts, t.fuels[0].looks, kPartsOrder);

  for (size_t i = 0; i < t.wheels.size(); ++i) {
    const CarWheelPositionDef& at = t.wheels[i];
    Wheel w;
    w.hub = Child(root, "Wheel" + std::to_string(i), at.position);
    if (!t.wheelSets.empty() && i < t.wheelSets[0].wheels.size())
      looks.Add(w.hub, t.wheelSets[0].wheels[i].looks, kWheelOrder);
    w.disc = Child(root, "Disc" + std::to_string(i), at.position);
    if (!t.breaks.empty() && i < t.breaks[0].discs.size()) looks.Add(w.disc, t.breaks[0].discs[i], kDiscOrder);
    w.strut = Child(root, "Strut" + std::to_string(i), at.strutTop);
    if (!t.suspensions.empty() && i < t.suspensions[0].items.size())
      looks.Add(w.strut, t.suspensions[0].items[i].looks, kStrutOrder);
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
