#pragma once
// A level scene as data: "Levels/<SceneName>". The terrain comes from a seeded generator
// (terrain_generator.h) described here; so do the pickups, the looks and the scene values of
// the run controller. Every field is checked at load; a bad one stops the load with an
// AssetError naming the file and the field.
//
//   {
//     "LevelId": "meadow", "CarId": "rover",        catalogue ids used without a context
//     "Seed": 7, "Gravity": 9.81, "GroundFriction": 0.7, "EmptyFuelTimeOut": 3,
//     "DustColor": "#C8B48C",
//     "Terrain": { "ChunkLength": 60, "StartFlat": 40, "HillLength": [70, 38],
//                  "HillHeight": [1.5, 7], "Growth": 1800, "Drift": 0.01,
//                  "Features": [ {"Type": "gap" | "climb" | "bumps", "At": 350, ...} ],
//                  "IcePatches": [ {"At": 600, "Friction": 0.15} ],
//                  "Craters": {"Every": 60, "Width": 6, "Depth": 0.8} },
//     "Pickups": { "FuelFirst": 280, "FuelGap": [300, 420], "FuelGapGrowth": 0.08,
//                  "CoinRowEvery": 90, "CoinValues": [[0, 5], [400, 10], [900, 25]] },
//     "Looks": { "Sky": ["#top", "#bottom"], "Fill": ["#top", "#bottom"],
//                "Surface": "#hex", "SurfaceWidth": 0.45, "Ice": "#hex",
//                "Ground": { "Style": "grass" | "sand" | "snow" | "dust", "Detail": "#hex",
//                            "Spacing": 0.5, "Size": 0.28, "Strata": [0.8, 1.8, 3.2] },
//                "Layers": [ {"Kind": "mountains", "Speed": 0.1, "Color": "#hex", ...} x3 ] }
//   }
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace rl {

enum class TerrainFeatureType { Gap, Climb, Bumps };

struct TerrainFeature {
  TerrainFeatureType type = TerrainFeatureType::Bumps;
  float at = 0;      // metres from the start line
  float length = 0;  // metres along the ground
  float height = 0;  // gap: ramp height; climb: rise; bumps: bump height
  float width = 0;   // gap only: the hole's width
};

struct IcePatch {
  float at = 0;  // the chunk holding this distance is ice
  float friction = 0.15f;
};

struct TerrainSpec {
  float chunkLength = 60;
  float pointSpacing = 1;
  float startFlat = 40;
  float hillLengthStart = 70, hillLengthEnd = 38;  // metres between crests
  float hillHeightStart = 1.5f, hillHeightEnd = 7;  // half the crest-to-trough height
  float growth = 1800;                              // metres over which hills grow to the end
  float drift = 0.01f;                              // overall rise per metre
  std::vector<TerrainFeature> features;
  std::vector<IcePatch> icePatches;
  // Bowls with raised rims pressed into the hills (the moon's craters); every 0: none.
  float craterEvery = 0, craterWidth = 6, craterDepth = 0.8f;
};

struct PickupSpec {
  float fuelFirst = 280;
  float fuelGapMin = 300, fuelGapMax = 420;
  float fuelGapGrowth = 0.08f;  // extra gap per metre travelled
  float coinRowEvery = 90;
  std::vector<std::pair<float, int32_t>> coinValues;  // (from distance, face value)
};

enum class LayerKind { Mountains, Hills, Clouds, Stars, Planet, Cacti, Pyramids, Pines, Dunes };

struct BackgroundLayer {
  LayerKind kind = LayerKind::Hills;
  float speed = 0.2f;      // how fast it slides past, as a share of the camera's speed
  Color color = Color::White();
  Color accent = Color::White();
  float height = 3;        // size of its features
  float y = 0;             // base line in view units (0 is the view's centre)
  int count = 6;           // features per repeat
};

// What the ground's surface band carries and how its fill darkens below it. Without a
// "Ground" object the band is plain and the fill one colour band over the deep fill.
enum class GroundStyle { Plain, Grass, Sand, Snow, Dust };

struct GroundLook {
  GroundStyle style = GroundStyle::Plain;
  Color detail = Color::White();  // tufts, ripple marks, crust line, crater rims
  float spacing = 0.5f;           // metres between details, on average
  float size = 0.28f;             // a tuft's height, a ripple's length / 2, a crater's width
  // Depths below the surface (metres, growing) where the fill steps a shade darker, from the
  // top fill colour to the bottom one.
  std::vector<float> strata{0.8f, 1.8f, 3.2f};
};

struct LevelLooks {
  Color skyTop, skyBottom;
  Color fillTop, fillBottom;
  Color surface;
  float surfaceWidth = 0.45f;
  Color ice;
  GroundLook ground;
  std::vector<BackgroundLayer> layers;
};

struct LevelData {
  std::string path;  // where it was read from, for messages
  std::string levelId;
  std::string carId;
  uint32_t seed = 1;
  float gravity = 9.81f;
  float groundFriction = 0.7f;
  float emptyFuelTimeOut = 3;
  Color dustColor = Color::White();
  TerrainSpec terrain;
  PickupSpec pickups;
  LevelLooks looks;

  // "Levels/<sceneName>", checked; throws AssetError.
  static LevelData Load(const std::string& sceneName);
  static LevelData FromJson(const nlohmann::ordered_json& doc, const std::string& path);
  static std::string ResourcePath(const std::string& sceneName) { return "Levels/" + sceneName; }
};

}  // namespace rl
