/*
 * Builds a car's whole object tree from a template: the body with its controller, the driver's
 * head trigger, the emitters, one child object per upgrade level and the joints. Build fills the
 * controller's lists in wheel and level order, and CarController::Init later relies on those
 * indices to install the owned levels. The joints come last because they attach to the wheels of
 * the first wheel set. Instantiate looks the template up by car id, and Install registers it with
 * CarInfo as the way to make a car.
 */
#include "game/vehicle/car_factory.h"

#include <algorithm>

#include "engine/assets/asset_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/shape_renderer.h"
#include "game/catalogue/car_info.h"
#include "game/soundbank/soundbank.h"
#include "game/vehicle/breaks_upgrade_controller.h"
#include "game/vehicle/car_cap_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "game/vehicle/wheel_hub_follower.h"
#include "game/vehicle/wheel_upgrade_controller.h"

namespace rl::car_factory {

namespace {

// Hull, head and wheels share this one filter, so the collision group treats the parts of a car
// alike.
constexpr CollisionFilter2D kCarFilter{0x0001, 0xFFFF, kCarCollisionGroup};

void AddLooks(GameObject* go, const ShapeDoc& looks, int layer, int order) {
  // Looks are optional: without them the object gets no renderer and still does its other work.
  if (looks.is_null()) return;
  auto* r = go->AddComponent<ShapeRenderer>();
  r->SetShapes(ShapeRenderer::FromJson(looks));
  r->layer = layer;
  r->order = order;
}

GameObject* Child(GameObject* parent, const std::string& name, Vec2 localPosition = {}) {
  GameObject* go = parent->CreateChild(name);
  go->transform().SetLocalPosition(localPosition);
  return go;
}

ParticleEmitter* AddDust(GameObject* go, int layer) {
  auto* dust = go->AddComponent<ParticleEmitter>();
  // Starts switched off with a rate of 0. Init hands the emitter to the installed wheel's
  // WheelController.
  dust->emissionEnabled = false;
  dust->rateOverTime = 0;
  dust->startSpeed = FloatRange(2.7f);
  dust->startSize = {0.18f, 0.4f};
  dust->startLifetime = {0.35f, 0.7f};
  dust->startColor = Color(0.62f, 0.5f, 0.36f, 0.85f);
  dust->gravityModifier = 0.35f;
  dust->direction = 0;
  dust->spread = 40;
  dust->endSizeFactor = 1.6f;
  dust->maxParticles = 96;
  dust->layer = layer;
  dust->order = kDustOrder;
  return dust;
}

ParticleEmitter* AddExhaust(GameObject* go, int layer) {
  auto* smoke = go->AddComponent<ParticleEmitter>();
  // Rate and start speed are only opening values: CarController::SetRpm overwrites both from the
  // engine speed.
  smoke->rateOverTime = 25;
  smoke->startSpeed = FloatRange(0.3f);
  smoke->startSize = {0.08f, 0.14f};
  smoke->startLifetime = {0.5f, 0.9f};
  smoke->startColor = Color(0.55f, 0.56f, 0.6f, 0.55f);
  smoke->gravityModifier = -0.05f;  // warm smoke drifts up a little
  smoke->direction = 0;
  smoke->spread = 25;
  smoke->endSizeFactor = 3.0f;
  smoke->maxParticles = 128;
  smoke->layer = layer;
  smoke->order = kExhaustOrder;
  return smoke;
}

template <class Def>
GameObject* LevelObject(GameObject* root, const Def& def, size_t index, int layer) {
  // The object is named after the level's id, which BaseUpgradeController::Id reads back for the
  // ownership check. It sits at the root's origin, so the wheel positions given to its children
  // are also car coordinates.
  GameObject* go = Child(root, def.id);
  AddLooks(go, def.looks, layer, kPartsOrder);
  // Only the base level starts shown; set-up swaps in whatever the player owns.
  go->SetActive(index == 0);
  return go;
}

}  // namespace

GameObject* Build(const CarTemplate& t, Scene* scene) {
  World& world = World::Get();
  // Held until the function returns, so activation waits for the finished tree.
  // CarController::Start runs Init, which needs the level and joint lists filled.
  auto batch = world.DeferActivation();
  const int layer = t.layer;
  const size_t wheelCount = t.wheels.size();

  GameObject* root = world.CreateObject(t.id, scene);
  root->SetTag("Car");
  auto* body = root->AddComponent<Rigidbody2D>();
  body->SetMass(t.body.mass);
  auto* hull = root->AddComponent<PolygonCollider2D>();
  hull->SetPoints(t.body.collider);
  hull->SetFilter(kCarFilter);
  // Friction 0.5 and bounciness 0.05, in the same order as in the wheel material below.
  hull->SetSharedMaterial(PhysicsMaterial2D::Create(t.id + "_Body", 0.5f, 0.05f));
  AddLooks(root, t.body.looks, layer, kBodyOrder);
  if (!t.body.backLooks.is_null()) AddLooks(Child(root, "BodyBack"), t.body.backLooks, layer, kBodyBackOrder);

  auto* car = root->AddComponent<CarController>();
  car->Id = t.id;
  car->CenterOfMass = t.body.centerOfMass;
  car->_reverseSpeedTreshold = t.reverseSpeedTreshold;
  car->_floatVolumeForEngine = t.floatVolumeForEngine;
  car->_engineSoundPitchStart = t.engineSoundPitchStart;
  // This is the one clip name recognised here; with another name the car keeps an empty clip.
  if (t.engineClip == "EngineLoop") car->_engineAudioClip = soundbank::EngineLoop();

  // Driver and the head trigger.
  GameObject* driver = Child(root, "Driver");
  AddLooks(driver, t.driver.looks, layer, kDriverOrder);
  // The head hangs under the driver, so hiding the driver in SetGarageMode switches off the head
  // trigger as well.
  GameObject* head = Child(driver, "Head", t.driver.headPosition);
  auto* headTrigger = head->AddComponent<CircleCollider2D>();
  headTrigger->SetRadius(t.driver.headRadius);
  // A trigger reports contacts without pushing back, so the head does not prop up an overturned
  // car.
  headTrigger->SetIsTrigger(true);
  headTrigger->SetFilter(kCarFilter);
  headTrigger->SetDensity(0.001f);  // the head must not shift the body's mass
  head->AddComponent<CarCapController>()->_carController = car;
  AddLooks(head, t.driver.headLooks, layer, kDriverOrder);
  car->_driver = driver;

  // Exhaust and dust.
  GameObject* exhaust = Child(root, "Exhaust", t.exhaust.position);
  exhaust->transform().SetLocalRotation(t.exhaust.direction);
  car->_exhaustParticles = AddExhaust(exhaust, layer);
  // The emitters hang on the car, not on a wheel set, so one per wheel position serves whichever
  // set is installed.
  for (size_t i = 0; i < wheelCount; ++i)
    car->_wheelsParticles.push_back(AddDust(Child(root, "Dust" + std::to_string(i), t.wheels[i].position), layer));

  // Upgrade levels.
  for (size_t l = 0; l < t.engines.size(); ++l) {
    // Template order is kept for each kind because GetInstalledUpgrade depends on it: the first
    // entry is the base level, and the last owned one wins.
    const auto& d = t.engines[l];
    auto* c = LevelObject(root, d, l, layer)->AddComponent<EngineUpgradeController>();
    c->MaxTorque = d.maxTorque;
    c->BoostSensivity = d.boostSensivity;
    c->MaxWheelRPM = d.maxWheelRpm;
    c->ReverseMaxWheelRPM = d.reverseMaxWheelRpm;
    c->FuelConsumption = d.fuelConsumption;
    car->_engineUpgrades.push_back(c);
  }
  for (size_t l = 0; l < t.transmissions.size(); ++l) {
    const auto& d = t.transmissions[l];
    auto* c = LevelObject(root, d, l, layer)->AddComponent<TransmissionUpgradeController>();
    c->TorqueMultiplier = d.torqueMultiplier;
    c->TorqueDistribution = d.torqueDistribution;
    car->_transmissionUpgrades.push_back(c);
  }
  for (size_t l = 0; l < t.suspensions.size(); ++l) {
    const auto& d = t.suspensions[l];
    GameObject* go = LevelObject(root, d, l, layer);
    auto* c = go->AddComponent<SuspensionUpgradeController>();
    for (size_t i = 0; i < d.items.size(); ++i) {
      const auto& item = d.items[i];
      SuspensionItem s;
      s.DampingRatio = item.dampingRatio;
      s.Frequency = item.frequency;
      s.AnchorY = item.anchorY;
      // Items beyond the wheel count are still listed but get no strut: three items on a
      // two-wheeled car give three entries, the third without a SuspensionBody.
      if (i < wheelCount) {
        GameObject* strut = Child(go, "Strut" + std::to_string(i), t.wheels[i].strutTop);
        AddLooks(strut, item.looks, layer, kStrutOrder);
        s.SuspensionBody = strut;
      }
      c->SuspensionItems.push_back(s);
    }
    car->_suspensionUpgrades.push_back(c);
  }
  for (size_t l = 0; l < t.wheelSets.size(); ++l) {
    const auto& d = t.wheelSets[l];
    GameObject* go = LevelObject(root, d, l, layer);
    auto* c = go->AddComponent<WheelUpgradeController>();
    c->EngineTorqueMultiplier = d.engineTorqueMultiplier;
    c->WheelMass = d.wheelMass;
    c->Friction = d.friction;
    c->Bouncinnes = d.bouncinnes;
    for (size_t i = 0; i < wheelCount; ++i) {
      // Each set has its own wheel bodies at the same positions. Only the installed set is shown,
      // and Init connects the joints to it.
      GameObject* wheel = Child(go, "Wheel" + std::to_string(i), t.wheels[i].position);
      wheel->SetTag("Car");
      auto* rb = wheel->AddComponent<Rigidbody2D>();
      rb->SetMass(d.wheelMass);
      // A wheel at top speed covers most of its own size per step: sweep it against the ground.
      rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
      auto* circle = wheel->AddComponent<CircleCollider2D>();
      // The loop runs to the template's wheel count, so d.wheels needs an entry for each wheel
      // position.
      circle->SetRadius(d.wheels[i].radius);
      circle->SetFilter(kCarFilter);
      circle->SetSharedMaterial(PhysicsMaterial2D::Create(d.id + "_Material", d.friction, d.bouncinnes));
      auto* sensor = wheel->AddComponent<WheelController>();
      // Taken while the wheel still stands where the template puts it, before physics can move it.
      sensor->_initialPostion = wheel->transform().localPosition();
      AddLooks(wheel, d.wheels[i].looks, layer, kWheelOrder);
      c->Wheels.push_back(wheel);
    }
    car->_wheelsUpgrades.push_back(c);
  }
  for (size_t l = 0; l < t.breaks.size(); ++l) {
    const auto& d = t.breaks[l];
    GameObject* go = LevelObject(root, d, l, layer);
    auto* c = go->AddComponent<BreaksUpgradeController>();
    c->BreakTorque = d.breakTorque;
    // Stops at the shorter of the two: four discs on a two-wheeled car make two objects.
    for (size_t i = 0; i < d.discs.size() && i < wheelCount; ++i) {
      GameObject* disc = Child(go, "Disc" + std::to_string(i), t.wheels[i].position);
      // A disc without looks (a car read without them) has nothing to keep at the hub.
      if (!d.discs[i].is_null()) {
        auto* follow = disc->AddComponent<WheelHubFollower>();
        // The follower gets the car and a wheel index, not a wheel object, so nothing here ties it
        // to one wheel set.
        follow->car = car;
        follow->wheelIndex = i;
      }
      AddLooks(disc, d.discs[i], layer, kDiscOrder);
    }
    car->_breaksUpgrades.push_back(c);
  }
  for (size_t l = 0; l < t.fuels.size(); ++l) {
    const auto& d = t.fuels[l];
    auto* c = LevelObject(root, d, l, layer)->AddComponent<FuelUpgradeController>();
    c->Capacity = d.capacity;
    car->_fuelUpgrades.push_back(c);
  }

  // Joints per wheel position, first connected to the base wheel set so that nothing is ever
  // pinned to the world before the set-up connects the installed one.
  float lowestAnchor = t.wheels.empty() ? 0.0f : t.wheels[0].position.y;
  // All suspension levels count, not just the base one, because the strap length is set once here
  // and Init only reconnects the strap.
  for (const auto& s : t.suspensions)
    for (const auto& item : s.items) lowestAnchor = std::min(lowestAnchor, item.anchorY);
  for (size_t i = 0; i < wheelCount; ++i) {
    const auto& w = t.wheels[i];
    // From here on the template must have at least one wheel set, and its first suspension level
    // an item for each wheel.
    Rigidbody2D* baseWheel = car->_wheelsUpgrades.front()->GetWheelByIndex(i);

    auto* joint = root->AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(baseWheel);
    // With automatic anchors off, the connected anchor stays at the wheel's centre when Init
    // attaches another wheel.
    joint->SetAutoConfigureConnectedAnchor(false);
    // The base level's height is provisional; Init replaces it with that of the installed
    // suspension.
    joint->SetAnchor({w.position.x, t.suspensions.front().items[i].anchorY});
    joint->SetConnectedAnchor({0, 0});
    joint->SetUseLimits(true);
    // Travel is measured from the anchor: a droop of 0.3 and a bump of 0.2 allow -0.3 to 0.2.
    joint->SetLimits({-w.droop, w.bump});
    car->_wheelsJoints.push_back(joint);

    // A strap from the strut's top: a safety net that keeps a wheel on a car flung hard, with
    // room for the longest suspension level's travel.
    auto* strap = root->AddComponent<DistanceJoint2D>();
    strap->SetConnectedBody(baseWheel);
    strap->SetAutoConfigureConnectedAnchor(false);
    strap->SetAnchor(w.strutTop);
    strap->SetConnectedAnchor({0, 0});
    strap->SetAutoConfigureDistance(false);
    // Works like a rope: slack at any shorter distance, so it does not disturb the suspension in
    // normal travel.
    strap->SetMaxDistanceOnly(true);
    // A strut top at 0.2, a lowest anchor of -0.5, a wheel at -0.4 and a droop of 0.3 give 0.2 +
    // 0.5 + 0.3 + 0.1 = 1.1. The last 0.1 is slack, so the joint's own limit is reached before the
    // strap pulls.
    strap->SetDistance(w.strutTop.y - std::min(lowestAnchor, w.position.y) + w.droop + 0.1f);
    car->_wheelsDistanceJoints.push_back(strap);
  }
  return root;
}

GameObject* Instantiate(const std::string& carId, Scene* scene) {
  return Build(*SharedCarTemplate(carId), scene);
}

void Install() {
  CarInfo::SetCarFactory([](const CarInfo& info) -> GameObject* {
    // An asset error ends here as a log line and a null car, so whoever asks CarInfo for a car has
    // to expect null. Other exceptions pass through.
    try {
      return Instantiate(info.Id);
    } catch (const AssetError& e) {
      Log::Error("{}", e.what());
      return nullptr;
    }
  });
}

}  // namespace rl::car_factory
