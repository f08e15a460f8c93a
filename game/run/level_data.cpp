/*
 * Turns a level's JSON document into a LevelData, checking values as they are read. Load fetches
 * the document and hands it to FromJson, which reads the top-level values and then runs one reader
 * each for terrain, pickups and looks; those share the small colour, gradient and range readers. A
 * JsonContext travels down with the data, narrowed by Field and Item, so a failure can name its
 * place in the file. Fail does not return, so the first bad field ends the load and no half-filled
 * level is handed out.
 */
#include "game/run/level_data.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/assets/json_read.h"
#include "engine/assets/resources.h"

namespace rl {

namespace {

using json = nlohmann::ordered_json;
// Upper bound for distances with no tighter limit of their own. At a million metres a float still
// resolves a sixteenth of a metre, so positions up to here stay distinct at terrain scale.
constexpr float kBig = 1e6f;

Color ReadColor(const json& object, std::string_view field, const JsonContext& where) {
  const std::string text = Require<std::string>(object, field, where);
  Color c;
  if (!Color::FromHex(text.c_str(), c)) where.Fail(field, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
  return c;
}

// A two-colour field: ["#top", "#bottom"].
std::pair<Color, Color> ReadGradient(const json& object, std::string_view field,
                                     const JsonContext& where) {
  const json& pair = json_read::Member(object, field, where);
  // The size is checked before the loop below indexes the pair, so a list of one or three colours
  // fails instead of being read short or cut.
  if (!pair.is_array() || pair.size() != 2)
    where.Fail(field, "expected two colours [\"#top\", \"#bottom\"]");
  Color out[2];
  for (int i = 0; i < 2; ++i) {
    const std::string text = As<std::string>(pair[i], where, field);
    if (!Color::FromHex(text.c_str(), out[i]))
      where.Fail(field, "expected \"#RRGGBB\" colours, got \"" + text + "\"");
  }
  return {out[0], out[1]};
}

// A [start, end] pair of numbers within [lo, hi].
std::pair<float, float> ReadRange(const json& object, std::string_view field, float lo, float hi,
                                  const JsonContext& where) {
  const json& pair = json_read::Member(object, field, where);
  if (!pair.is_array() || pair.size() != 2) where.Fail(field, "expected two numbers [a, b]");
  const float a = As<float>(pair[0], where, field), b = As<float>(pair[1], where, field);
  // Both ends are allowed, and the order of the two values is not checked: HillLength [70, 38]
  // shrinks along the level and is valid. A caller that needs a <= b has to test it, as
  // ReadPickups does for FuelGap.
  if (a < lo || a > hi || b < lo || b > hi)
    where.Fail(field, "out of range: both values must be within [" + json(lo).dump() + ", " +
                          json(hi).dump() + "]");
  return {a, b};
}

// Matches the exact lower-case word. Nothing is returned after the last line, which relies on Fail
// throwing; a new type needs its line here and its word in the message.
TerrainFeatureType ReadFeatureType(const json& object, const JsonContext& where) {
  const std::string t = Require<std::string>(object, "Type", where);
  if (t == "gap") return TerrainFeatureType::Gap;
  if (t == "climb") return TerrainFeatureType::Climb;
  if (t == "bumps") return TerrainFeatureType::Bumps;
  where.Fail("Type", "unknown feature \"" + t + "\" (gap, climb or bumps)");
}

LayerKind ReadLayerKind(const json& object, const JsonContext& where) {
  static const std::pair<const char*, LayerKind> kKinds[] = {
      {"mountains", LayerKind::Mountains}, {"hills", LayerKind::Hills},
      {"clouds", LayerKind::Clouds},       {"stars", LayerKind::Stars},
      {"planet", LayerKind::Planet},       {"cacti", LayerKind::Cacti},
      {"pyramids", LayerKind::Pyramids},   {"pines", LayerKind::Pines},
      {"dunes", LayerKind::Dunes}};
  const std::string k = Require<std::string>(object, "Kind", where);
  // A linear search of the table; a kind missing from it cannot be used by any level file, so a
  // new LayerKind needs an entry there.
  for (const auto& [name, kind] : kKinds)
    if (k == name) return kind;
  where.Fail("Kind", "unknown layer kind \"" + k + "\"");
}

TerrainSpec ReadTerrain(const json& doc, const JsonContext& file) {
  const JsonContext where = file.Field("Terrain");
  const json& t = RequireObject(doc, "Terrain", file);
  TerrainSpec s;
  s.chunkLength = RequireInRange<float>(t, "ChunkLength", 40, 200, where);
  // The default comes before the range: 1 when the field is absent, otherwise a value from 0.25 to
  // 4.
  s.pointSpacing = OptionalInRange<float>(t, "PointSpacing", 1.0f, 0.25f, 4, where);
  s.startFlat = RequireInRange<float>(t, "StartFlat", 0, 500, where);
  // The first number holds at the start of the level and the second once the hills have fully
  // grown, so either may be the larger.
  std::tie(s.hillLengthStart, s.hillLengthEnd) = ReadRange(t, "HillLength", 10, 400, where);
  std::tie(s.hillHeightStart, s.hillHeightEnd) = ReadRange(t, "HillHeight", 0, 40, where);
  s.growth = RequireInRange<float>(t, "Growth", 1, kBig, where);
  // A level that leaves Drift out gets 0, not the 0.01 the struct starts with.
  s.drift = OptionalInRange<float>(t, "Drift", 0.0f, -0.2f, 0.2f, where);
  if (const json* features = json_read::FindMember(t, "Features", where)) {
    if (!features->is_array()) where.Fail("Features", "expected an array");
    // Starts far below zero so the first feature passes the overlap test even at distance 0.
    float previousEnd = -kBig;
    for (size_t i = 0; i < features->size(); ++i) {
      const JsonContext fw = where.Item("Features", i);
      const json& f = (*features)[i];
      TerrainFeature feature;
      feature.type = ReadFeatureType(f, fw);
      feature.at = RequireInRange<float>(f, "At", 0, kBig, fw);
      feature.length = RequireInRange<float>(f, "Length", 10, 1000, fw);
      feature.height = RequireInRange<float>(f, "Height", 0.1f, 100, fw);
      // Only a gap has a width; for a climb or bumps the field is not read and stays 0. The hole
      // must leave more than half of the length for the ground around it: a gap 30 m long takes a
      // width of up to just under 15.
      if (feature.type == TerrainFeatureType::Gap) {
        feature.width = RequireInRange<float>(f, "Width", 1, 40, fw);
        if (feature.width >= feature.length * 0.5f)
          fw.Fail("Width", "the hole must take less than half of the feature's length");
      }
      // This also forces the features to be listed in order of distance. One at 350 with length 50
      // ends at 400, so the next may start at 400 exactly but not at 399.
      if (feature.at < previousEnd) fw.Fail("At", "overlaps the feature before it");
      previousEnd = feature.at + feature.length;
      s.features.push_back(feature);
    }
  }
  if (const json* patches = json_read::FindMember(t, "IcePatches", where)) {
    if (!patches->is_array()) where.Fail("IcePatches", "expected an array");
    for (size_t i = 0; i < patches->size(); ++i) {
      const JsonContext pw = where.Item("IcePatches", i);
      IcePatch p;
      p.at = RequireInRange<float>((*patches)[i], "At", 0, kBig, pw);
      p.friction = RequireInRange<float>((*patches)[i], "Friction", 0, 2, pw);
      s.icePatches.push_back(p);
    }
  }
  // Without this object craterEvery stays 0, which means no craters. Once it is present, all three
  // of its fields are required.
  if (json_read::FindMember(t, "Craters", where)) {
    const JsonContext cw = where.Field("Craters");
    const json& c = RequireObject(t, "Craters", where);
    s.craterEvery = RequireInRange<float>(c, "Every", 10, 1000, cw);
    s.craterWidth = RequireInRange<float>(c, "Width", 2, 30, cw);
    s.craterDepth = RequireInRange<float>(c, "Depth", 0.1f, 5, cw);
    // The two ranges overlap, so they cannot rule this out alone: Every 10 with Width 12 passes
    // both and is stopped here.
    if (s.craterWidth >= s.craterEvery) cw.Fail("Width", "craters must not overlap: keep it below \"Every\"");
  }
  return s;
}

PickupSpec ReadPickups(const json& doc, const JsonContext& file) {
  const JsonContext where = file.Field("Pickups");
  const json& p = RequireObject(doc, "Pickups", file);
  PickupSpec s;
  s.fuelFirst = RequireInRange<float>(p, "FuelFirst", 20, kBig, where);
  std::tie(s.fuelGapMin, s.fuelGapMax) = ReadRange(p, "FuelGap", 20, kBig, where);
  // ReadRange leaves the order open, but these are the least and greatest gap, so a reversed pair
  // is refused. Equal values are fine and give a fixed gap.
  if (s.fuelGapMin > s.fuelGapMax) where.Fail("FuelGap", "the first value must not exceed the second");
  s.fuelGapGrowth = OptionalInRange<float>(p, "FuelGapGrowth", 0.0f, 0, 1, where);
  s.coinRowEvery = RequireInRange<float>(p, "CoinRowEvery", 10, kBig, where);
  const json& values = RequireArray(p, "CoinValues", where);
  if (values.empty()) where.Fail("CoinValues", "needs at least one [from, value] pair");
  for (size_t i = 0; i < values.size(); ++i) {
    const json& pair = values[i];
    if (!pair.is_array() || pair.size() != 2) where.Fail("CoinValues", "expected [from, value] pairs");
    const float from = As<float>(pair[0], where, "CoinValues");
    const int32_t value = As<int>(pair[1], where, "CoinValues");
    // Only the face values that level_looks::Coin has a look for are let through; adding one means
    // changing both places.
    if (value != 5 && value != 10 && value != 25 && value != 100)
      where.Fail("CoinValues", "a coin is worth 5, 10, 25 or 100, not " + std::to_string(value));
    // Compares with the pair stored last, so the list stays sorted by distance without a sort. The
    // first pair has nothing to compare with and may start anywhere.
    if (!s.coinValues.empty() && from < s.coinValues.back().first)
      where.Fail("CoinValues", "distances must grow");
    s.coinValues.emplace_back(from, value);
  }
  return s;
}

// Starts from the struct's defaults and overwrites what the file gives, so a level without a
// Ground object gets the plain style. When the object is there, Style is the one field it must
// have.
GroundLook ReadGround(const json& looks, float surfaceWidth, const JsonContext& parent) {
  GroundLook g;
  if (!json_read::FindMember(looks, "Ground", parent)) return g;
  const JsonContext where = parent.Field("Ground");
  const json& j = RequireObject(looks, "Ground", parent);
  static const std::pair<const char*, GroundStyle> kStyles[] = {
      {"plain", GroundStyle::Plain}, {"grass", GroundStyle::Grass}, {"sand", GroundStyle::Sand},
      {"snow", GroundStyle::Snow},   {"dust", GroundStyle::Dust}};
  const std::string style = Require<std::string>(j, "Style", where);
  bool known = false;
  for (const auto& [name, kind] : kStyles)
    if (style == name) {
      g.style = kind;
      known = true;
    }
  if (!known) where.Fail("Style", "unknown ground style \"" + style + "\" (plain, grass, sand, snow or dust)");
  g.detail = json_read::FindMember(j, "Detail", where) ? ReadColor(j, "Detail", where) : g.detail;
  g.spacing = OptionalInRange<float>(j, "Spacing", g.spacing, 0.1f, 20, where);
  g.size = OptionalInRange<float>(j, "Size", g.size, 0.02f, 3, where);
  // Depths given by the file replace the default ones and must start deeper than 1.2 times the
  // surface width: 0.54 m for a band of 0.45 m. Default depths are moved down together instead. A
  // 1 m band shifts them by 0.5 to 1.3, 2.3 and 3.7, which keeps the first 0.1 m clear of the
  // limit of 1.2; a 0.45 m band needs no shift.
  if (json_read::FindMember(j, "Strata", where)) {
    const json& strata = RequireArray(j, "Strata", where);
    if (strata.empty() || strata.size() > 6) where.Fail("Strata", "expected one to six depths");
    g.strata.clear();
    // The first step lies below the surface band and its dark edge.
    float previous = surfaceWidth * 1.2f;
    for (const json& d : strata) {
      const float depth = As<float>(d, where, "Strata");
      // Written as a negated "greater than" so that an equal depth fails too; two steps at one
      // depth would leave a shade with no thickness.
      if (!(depth > previous) || depth > 40)
        where.Fail("Strata", "depths must grow, start below the surface band (" +
                                 json(previous).dump() + " m) and stay within 40 m");
      g.strata.push_back(depth);
      previous = depth;
    }
  } else {
    // The default steps, pushed below a band thicker than they allow for.
    for (float& d : g.strata) d += std::max(0.0f, surfaceWidth * 1.2f - 0.7f);
  }
  return g;
}

LevelLooks ReadLooks(const json& doc, const JsonContext& file) {
  const JsonContext where = file.Field("Looks");
  const json& l = RequireObject(doc, "Looks", file);
  LevelLooks s;
  std::tie(s.skyTop, s.skyBottom) = ReadGradient(l, "Sky", where);
  std::tie(s.fillTop, s.fillBottom) = ReadGradient(l, "Fill", where);
  s.surface = ReadColor(l, "Surface", where);
  s.surfaceWidth = RequireInRange<float>(l, "SurfaceWidth", 0.05f, 3, where);
  s.ice = ReadColor(l, "Ice", where);
  // Has to follow SurfaceWidth, because the depths of the strata are checked against it.
  s.ground = ReadGround(l, s.surfaceWidth, where);
  const json& layers = RequireArray(l, "Layers", where);
  if (layers.size() != 3) where.Fail("Layers", "expected three background layers, far to near");
  for (size_t i = 0; i < layers.size(); ++i) {
    const JsonContext lw = where.Item("Layers", i);
    const json& j = layers[i];
    BackgroundLayer b;
    b.kind = ReadLayerKind(j, lw);
    b.speed = RequireInRange<float>(j, "Speed", 0, 1, lw);
    b.color = ReadColor(j, "Color", lw);
    // A layer without an accent uses its own colour for it, rather than the struct's white.
    b.accent = json_read::FindMember(j, "Accent", lw) ? ReadColor(j, "Accent", lw) : b.color;
    b.height = RequireInRange<float>(j, "Height", 0.1f, 20, lw);
    b.y = RequireInRange<float>(j, "Y", -10, 10, lw);
    b.count = OptionalInRange<int>(j, "Count", 6, 1, 200, lw);
    s.layers.push_back(b);
  }
  return s;
}

}  // namespace

LevelData LevelData::FromJson(const json& doc, const std::string& path) {
  const JsonContext file(path);
  if (!doc.is_object()) file.Fail("", "expected an object");
  LevelData d;
  d.path = path;
  d.levelId = Require<std::string>(doc, "LevelId", file);
  d.carId = Require<std::string>(doc, "CarId", file);
  // Require is satisfied by a string that is there but empty, so emptiness is tested separately
  // for both ids.
  if (d.levelId.empty()) file.Fail("LevelId", "must not be empty");
  if (d.carId.empty()) file.Fail("CarId", "must not be empty");
  d.seed = Require<uint32_t>(doc, "Seed", file);
  d.gravity = RequireInRange<float>(doc, "Gravity", 0.5f, 30, file);
  d.groundFriction = RequireInRange<float>(doc, "GroundFriction", 0, 2, file);
  d.emptyFuelTimeOut = OptionalInRange<float>(doc, "EmptyFuelTimeOut", 3.0f, 0.1f, 60, file);
  if (!(d.emptyFuelTimeOut > 0)) file.Fail("EmptyFuelTimeOut", "must be above 0");
  d.dustColor = ReadColor(doc, "DustColor", file);
  d.terrain = ReadTerrain(doc, file);
  d.pickups = ReadPickups(doc, file);
  d.looks = ReadLooks(doc, file);
  return d;
}

LevelData LevelData::Load(const std::string& sceneName) {
  const std::string path = ResourcePath(sceneName);
  // The document is held in a local until FromJson is done. The result owns its strings and lists,
  // so it can outlive the document.
  const auto doc = Resources::Load(path);
  return FromJson(*doc, path);
}

}  // namespace rl
