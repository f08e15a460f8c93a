/*
 * Turns a car's JSON document into a checked CarTemplate and shares one parsed copy per car id.
 * SharedCarTemplate looks in a cache guarded by a mutex, loads the document on a miss and hands it
 * to ParseCarTemplate. Wheel positions are read before the upgrades, because the per-wheel lists
 * of suspensions, wheel sets and brakes are measured against their count. The small readers report
 * a bad value through a JsonContext, which carries the path, entry and field, and parsing relies
 * on that report ending in an exception.
 */
#include "game/vehicle/car_template.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/assets/json_read.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/shape.h"

namespace rl {

namespace {

using json = nlohmann::ordered_json;

// The size test comes before the element tests, so value[0] and value[1] are looked at only in an
// array of exactly two; [1, 2, 3] and [1, "a"] are both refused.
Vec2 ReadVec2(const json& value, std::string_view field, const JsonContext& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    where.Fail(field, "expected [x, y], got " + json_read::Show(value));
  return {value[0].get<float>(), value[1].get<float>()};
}

Vec2 RequireVec2(const json& object, std::string_view field, const JsonContext& where) {
  return ReadVec2(json_read::Member(object, field, where), field, where);
}

// A missing field and an explicit null both give the fallback; a value that is present but
// malformed still fails.
Vec2 OptionalVec2(const json& object, std::string_view field, Vec2 fallback,
                  const JsonContext& where) {
  const json* v = json_read::FindMember(object, field, where);
  return v && !v->is_null() ? ReadVec2(*v, field, where) : fallback;
}

float RequirePositive(const json& object, std::string_view field, const JsonContext& where) {
  const float v = Require<float>(object, field, where);
  // The negated comparison refuses NaN along with zero and negative numbers, since NaN > 0 is
  // false.
  if (!(v > 0)) where.Fail(field, "must be above 0, got " + json(v).dump());
  return v;
}

// The fallback passes through the same check, so a caller must give one above 0.
float OptionalPositive(const json& object, std::string_view field, float fallback,
                       const JsonContext& where) {
  const float v = Optional<float>(object, field, fallback, where);
  if (!(v > 0)) where.Fail(field, "must be above 0, got " + json(v).dump());
  return v;
}

float OptionalNonNegative(const json& object, std::string_view field, float fallback,
                          const JsonContext& where) {
  const float v = Optional<float>(object, field, fallback, where);
  if (v < 0) where.Fail(field, "must not be negative, got " + json(v).dump());
  return v;
}

// Looks are parsed here once so that a broken shape is reported with the car's file.
ShapeDoc ReadLooks(const json& object, std::string_view field, const JsonContext& where) {
  const json* v = json_read::FindMember(object, field, where);
  // Absent looks become a null document, which is also what every look turns into when the file
  // was loaded without them.
  if (!v || v->is_null()) return nullptr;
  try {
    // The parsed shapes are dropped; the template keeps a copy of the JSON itself.
    ParseShapes(*v);
  } catch (const ShapeFormatError& e) {
    where.Fail(field, e.what());
  }
  return *v;
}

// Only a lower bound: for two wheel positions one entry fails, while three pass and the callers
// read the third as well. The result refers into `object`, so the document must outlive it.
const json& RequireList(const json& object, std::string_view field, const JsonContext& where,
                        size_t atLeast, std::string_view why) {
  const json& list = RequireArray(object, field, where);
  if (list.size() < atLeast)
    where.Fail(field, std::to_string(list.size()) + " entries for " + std::to_string(atLeast) +
                          " " + std::string(why));
  return list;
}

// One reader must serve all kinds of a car, because ids_ carries over from one Levels call to the
// next: an engine and a fuel tank may not share an id either. It keeps a reference to the upgrades
// object, which has to outlive it.
class UpgradeReader {
 public:
  UpgradeReader(const json& upgrades, const JsonContext& where) : upgrades_(upgrades), where_(where) {}

  // The levels of one kind: a missing or empty kind is refused, every level needs a unique id.
  template <class F>
  void Levels(std::string_view kind, F&& readLevel) {
    const json& list = RequireArray(upgrades_, kind, where_);
    if (list.empty()) where_.Fail(kind, "needs at least one level (the base level)");
    for (size_t i = 0; i < list.size(); ++i) {
      JsonContext level = where_.Item(kind, i);
      if (!list[i].is_object()) level.Fail("", "expected an object, got " + json_read::Show(list[i]));
      std::string id = Require<std::string>(list[i], "Id", level);
      if (id.empty()) level.Fail("Id", "must not be empty");
      // insert reports false in `second` when the id is already in the set, so the test and the
      // registration are one step.
      if (!ids_.insert(id).second) level.Fail("Id", "\"" + id + "\" is used by another upgrade of this car");
      // Errors up to here can name the level only by its index; from here on they carry its id
      // too. This has to be built before the id is moved into the callback.
      const JsonContext named = level.Named(id);
      readLevel(list[i], named, std::move(id));
    }
  }

 private:
  const json& upgrades_;
  JsonContext where_;
  std::set<std::string> ids_;
};

}  // namespace

// Uses the fixed step in force at the time of the call. A cached template is not measured again if
// the step changes later.
float MaxWheelDegreesPerSecond() {
  // Box2D clamps a body's turn per step; keep clear of the clamp so a motor's target speed is
  // one the wheel can actually reach.
  return 0.9f * WheelJoint2D::MaxMotorSpeedForStep(Time::fixedDeltaTime());
}

// Everything in the result is copied out of `doc`, so the document may be released afterwards. A
// failed check leaves by exception, so callers never receive a half-filled template.
CarTemplate ParseCarTemplate(const json& doc, const std::string& path) {
  JsonContext file(path);
  if (!doc.is_object()) file.Fail("", "expected an object");
  CarTemplate car;
  car.path = path;
  car.id = Require<std::string>(doc, "Id", file);
  if (car.id.empty()) file.Fail("Id", "must not be empty");
  car.reverseSpeedTreshold = RequirePositive(doc, "ReverseSpeedTreshold", file);
  car.floatVolumeForEngine = Optional<bool>(doc, "FloatVolumeForEngine", true, file);
  car.engineSoundPitchStart = Optional<float>(doc, "EngineSoundPitchStart", 0.8f, file);
  car.engineClip = Optional<std::string>(doc, "EngineClip", "EngineLoop", file);
  if (car.engineClip != "EngineLoop" && !car.engineClip.empty())
    file.Fail("EngineClip", "unknown clip \"" + car.engineClip + "\" (known: \"EngineLoop\")");
  car.layer = Optional<int>(doc, "Layer", 10, file);

  // Body.
  {
    JsonContext where = file.Field("Body");
    const json& body = RequireObject(doc, "Body", file);
    car.body.mass = RequirePositive(body, "Mass", where);
    car.body.centerOfMass = OptionalVec2(body, "CenterOfMass", {}, where);
    const json& outline = RequireArray(body, "Collider", where);
    // Fewer than three points enclose no area.
    if (outline.size() < 3) where.Fail("Collider", "needs at least 3 points");
    for (const auto& p : outline) car.body.collider.push_back(ReadVec2(p, "Collider", where));
    car.body.looks = ReadLooks(body, "Looks", where);
    car.body.backLooks = ReadLooks(body, "BackLooks", where);
  }

  // Wheel positions.
  {
    const json& wheels = RequireArray(doc, "Wheels", file);
    if (wheels.empty()) file.Fail("Wheels", "needs at least one wheel position");
    for (size_t i = 0; i < wheels.size(); ++i) {
      JsonContext where = file.Item("Wheels", i);
      CarWheelPositionDef w;
      w.position = RequireVec2(wheels[i], "Position", where);
      w.strutTop = RequireVec2(wheels[i], "StrutTop", where);
      // With y up, a wheel at y = -0.4 and a strut top at 0.1 pass; equal heights are refused.
      if (!(w.strutTop.y > w.position.y))
        where.Fail("StrutTop", "must sit above the wheel's rest position");
      w.droop = OptionalNonNegative(wheels[i], "Droop", 0.3f, where);
      w.bump = OptionalNonNegative(wheels[i], "Bump", 0.2f, where);
      car.wheels.push_back(w);
    }
  }
  // Taken once the list is complete. The level callbacks below capture it and `car` by reference,
  // which works because Levels runs them before it returns.
  const size_t wheelCount = car.wheels.size();

  // Driver and exhaust.
  {
    JsonContext where = file.Field("Driver");
    // The driver's looks may be missing but the object may not, since it holds the head's position
    // and radius.
    const json& driver = RequireObject(doc, "Driver", file);
    car.driver.looks = ReadLooks(driver, "Looks", where);
    JsonContext headWhere = where.Field("Head");
    const json& head = RequireObject(driver, "Head", where);
    car.driver.headPosition = RequireVec2(head, "Position", headWhere);
    car.driver.headRadius = RequirePositive(head, "Radius", headWhere);
    car.driver.headLooks = ReadLooks(head, "Looks", headWhere);

    JsonContext exWhere = file.Field("Exhaust");
    const json& exhaust = RequireObject(doc, "Exhaust", file);
    car.exhaust.position = RequireVec2(exhaust, "Position", exWhere);
    car.exhaust.direction = Optional<float>(exhaust, "Direction", 180.0f, exWhere);
  }

  // Upgrades.
  const json& upgrades = RequireObject(doc, "Upgrades", file);
  UpgradeReader read(upgrades, file.Field("Upgrades"));
  const float maxSpeed = MaxWheelDegreesPerSecond();

  read.Levels("Engine", [&](const json& j, const JsonContext& where, std::string id) {
    EngineLevelDef e;
    e.id = std::move(id);
    e.maxTorque = RequirePositive(j, "MaxTorque", where);
    e.boostSensivity = OptionalPositive(j, "BoostSensivity", 1.0f, where);
    e.maxWheelRpm = RequirePositive(j, "MaxWheelRPM", where);
    e.reverseMaxWheelRpm = RequirePositive(j, "ReverseMaxWheelRPM", where);
    // One rpm is 360 degrees in 60 seconds, or 6 degrees per second, the same conversion
    // EngineUpgradeController uses. The limit in the message is cut down to a whole number so that
    // it passes itself: with a maxSpeed of 10000 it says 1666 rpm, which is 9996.
    for (auto [field, rpm] : {std::pair<const char*, float>{"MaxWheelRPM", e.maxWheelRpm},
                              {"ReverseMaxWheelRPM", e.reverseMaxWheelRpm}})
      if (rpm * 6.0f > maxSpeed)
        where.Fail(field, json(rpm).dump() + " rpm is more than the physics step can turn (at most " +
                              json(static_cast<int>(maxSpeed / 6.0f)).dump() + " rpm)");
    e.fuelConsumption = OptionalNonNegative(j, "FuelConsumption", 1.0f, where);
    e.looks = ReadLooks(j, "Looks", where);
    car.engines.push_back(std::move(e));
  });

  read.Levels("Transmission", [&](const json& j, const JsonContext& where, std::string id) {
    TransmissionLevelDef t;
    t.id = std::move(id);
    t.torqueMultiplier = RequirePositive(j, "TorqueMultiplier", where);
    const json& shares = RequireArray(j, "TorqueDistribution", where);
    bool drives = false;
    // Shares match wheel positions by index, but the list's length is free, so code that indexes
    // it by wheel must check its size. Surplus shares are stored without counting as drive: with
    // two wheels [0, 0, 1] is refused, while [1] passes.
    for (size_t i = 0; i < shares.size(); ++i) {
      const float share = As<float>(shares[i], where, "TorqueDistribution");
      if (share < 0) where.Fail("TorqueDistribution", "shares must not be negative");
      if (i < wheelCount && share > 0) drives = true;
      t.torqueDistribution.push_back(share);
    }
    if (!drives) where.Fail("TorqueDistribution", "drives no wheel: at least one wheel needs a share above 0");
    t.looks = ReadLooks(j, "Looks", where);
    car.transmissions.push_back(std::move(t));
  });

  read.Levels("Suspension", [&](const json& j, const JsonContext& where, std::string id) {
    SuspensionLevelDef s;
    s.id = std::move(id);
    const json& items = RequireList(j, "Items", where, wheelCount, "wheel positions");
    for (size_t i = 0; i < items.size(); ++i) {
      JsonContext itemWhere = where.Item("Items", i);
      SuspensionItemDef item;
      item.dampingRatio = OptionalNonNegative(items[i], "DampingRatio", 0.5f, itemWhere);
      item.frequency = RequirePositive(items[i], "Frequency", itemWhere);
      item.anchorY = Require<float>(items[i], "AnchorY", itemWhere);
      // The list may be longer than the wheel positions, so the index test must come first to keep
      // car.wheels[i] in range. With a strut top at 0.1, an anchor at -0.3 passes and one at 0.1
      // does not.
      if (i < wheelCount && !(item.anchorY < car.wheels[i].strutTop.y))
        itemWhere.Fail("AnchorY", "must sit below the strut's top");
      item.looks = ReadLooks(items[i], "Looks", itemWhere);
      s.items.push_back(std::move(item));
    }
    s.looks = ReadLooks(j, "Looks", where);
    car.suspensions.push_back(std::move(s));
  });

  read.Levels("Wheels", [&](const json& j, const JsonContext& where, std::string id) {
    WheelSetLevelDef w;
    w.id = std::move(id);
    w.engineTorqueMultiplier = OptionalPositive(j, "EngineTorqueMultiplier", 1.05f, where);
    w.wheelMass = OptionalPositive(j, "WheelMass", 30.0f, where);
    w.friction = OptionalNonNegative(j, "Friction", 0.8f, where);
    w.bouncinnes = OptionalInRange<float>(j, "Bouncinnes", 0.0f, 0.0f, 1.0f, where);
    const json& wheels = RequireList(j, "Wheels", where, wheelCount, "wheel positions");
    for (size_t i = 0; i < wheels.size(); ++i) {
      JsonContext wheelWhere = where.Item("Wheels", i);
      WheelDef wheel;
      wheel.radius = RequirePositive(wheels[i], "Radius", wheelWhere);
      wheel.looks = ReadLooks(wheels[i], "Looks", wheelWhere);
      w.wheels.push_back(std::move(wheel));
    }
    w.looks = ReadLooks(j, "Looks", where);
    car.wheelSets.push_back(std::move(w));
  });

  read.Levels("Breaks", [&](const json& j, const JsonContext& where, std::string id) {
    BreaksLevelDef b;
    b.id = std::move(id);
    b.breakTorque = RequirePositive(j, "BreakTorque", where);
    // Without Discs the vector stays empty, so readers must check its size. Once given, the list
    // must cover every wheel position, though an entry may have no looks.
    if (json_read::FindMember(j, "Discs", where)) {
      const json& discs = RequireList(j, "Discs", where, wheelCount, "wheel positions");
      for (size_t i = 0; i < discs.size(); ++i)
        b.discs.push_back(ReadLooks(discs[i], "Looks", where.Item("Discs", i)));
    }
    b.looks = ReadLooks(j, "Looks", where);
    car.breaks.push_back(std::move(b));
  });

  read.Levels("Fuel", [&](const json& j, const JsonContext& where, std::string id) {
    FuelLevelDef f;
    f.id = std::move(id);
    f.capacity = RequirePositive(j, "Capacity", where);
    f.looks = ReadLooks(j, "Looks", where);
    car.fuels.push_back(std::move(f));
  });

  return car;
}

namespace {
// Atomic because templates may be requested on one thread while another sets the flag.
std::atomic<bool> g_looksNeeded{true};
}  // namespace

// Affects later requests only; templates already handed out stay as they are.
void SetCarLooksNeeded(bool needed) { g_looksNeeded = needed; }

// Callers share ownership, so a template they hold survives its replacement in the cache. A failed
// load throws before the cache is written and is tried afresh on the next request.
std::shared_ptr<const CarTemplate> SharedCarTemplate(const std::string& carId) {
  // Every level start builds its car: the template is read once per car for the process
  // (a hundred kilobytes of JSON, most of a level start's work), and again only when the
  // assets folder changes, or when its looks are wanted after all.
  struct Cached {
    uint64_t generation;
    bool looks;
    std::shared_ptr<const CarTemplate> car;
  };
  static std::mutex mutex;
  static std::unordered_map<std::string, Cached> cache;
  // Read before loading: if the assets change meanwhile, the entry carries the old number and the
  // next request loads again instead of trusting stale data.
  const uint64_t generation = Resources::Generation();
  // Read once, so the lookup, the load and the stored entry agree even if the flag changes midway.
  const bool looks = g_looksNeeded;
  {
    // Held for the lookup only, so a slow load does not block other cars. Two threads missing the
    // same car may both parse it; the later one's entry stays.
    std::lock_guard lock(mutex);
    // A copy with looks serves both kinds of request; one without them serves only while looks are
    // not needed.
    if (auto it = cache.find(carId);
        it != cache.end() && it->second.generation == generation && (it->second.looks || !looks))
      return it->second.car;
  }
  const std::string path = "Objects/Cars/" + carId;
  const auto doc = looks ? Resources::Load(path) : Resources::LoadLeavingOut(path, {"Looks", "BackLooks"});
  auto car = std::make_shared<const CarTemplate>(ParseCarTemplate(*doc, path));
  // Checked before caching, so a misnamed file fails on every request.
  if (car->id != carId)
    JsonContext(path).Fail("Id", "is \"" + car->id + "\" but the file is named for \"" + carId + "\"");
  std::lock_guard lock(mutex);
  cache[carId] = {generation, looks, car};
  return car;
}

// Copies the whole template, so the caller can change its own without touching the shared one.
CarTemplate LoadCarTemplate(const std::string& carId) { return *SharedCarTemplate(carId); }

}  // namespace rl
