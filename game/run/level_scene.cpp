#include "game/run/level_scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/app/scene_manager.h"
#include "engine/assets/asset_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_material2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_scene_names.h"
#include "game/hud/run_hud.h"
#include "game/catalogue/level_settings.h"
#include "game/run/background_art.h"
#include "game/session/camera_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_controller.h"
#include "game/run/ground_art.h"
#include "game/run/ground_renderer.h"
#include "game/session/input_controller.h"
#include "game/run/level_looks.h"
#include "game/run/parallax_layer.h"
#include "game/run/pickup_controllers.h"
#include "game/run/terrain_controller.h"
#include "game/soundbank/soundbank.h"

namespace rl {

namespace {

// Back to front.
enum Layers {
  kSkyLayer = -100,
  kBackgroundLayer = -90,  // + the layer's index
  kFinishLayer = -5,
  kPitBackLayer = -1,  // behind the ground's fill and strips, which cover its edges
  kTerrainLayer = 0,
  kPickupLayer = 2,
};

constexpr float kCarDrop = 1.3f;  // the car starts this far above the ground and settles

std::atomic<bool> g_watched{true};

// `make` gives the shapes; a run nobody watches keeps the renderer (pickups fade theirs out as
// they go) without making any.
template <class MakeShapes>
void AddLooks(GameObject* go, MakeShapes&& make, int layer, int order = 0) {
  auto* r = go->AddComponent<ShapeRenderer>();
  if (g_watched) r->SetShapes(make());
  r->layer = layer;
  r->order = order;
}

// `at`: where the view first looks; the layers sit at their authored heights when the view
// is at `referenceY`.
GameObject* BuildBackground(Scene& scene, const LevelData& level, Vec2 at, float referenceY) {
  GameObject* bg = World::Get().CreateObject("Background", &scene);
  bg->transform().SetPosition({at.x, at.y, 0});
  auto* fitter = bg->AddComponent<BgController>();
  GameObject* sky = bg->CreateChild("Sky");
  AddLooks(sky, [&] { return std::vector<Shape>{background_art::Sky(level.looks.skyTop, level.looks.skyBottom)}; },
           kSkyLayer);
  fitter->_sprite = sky;
  fitter->_pictureSize = {60, 2 * background_art::kViewHalfHeight + 4};
  for (size_t i = 0; i < level.looks.layers.size(); ++i) {
    const BackgroundLayer& spec = level.looks.layers[i];
    GameObject* layer = bg->CreateChild("Layer" + std::to_string(i));
    AddLooks(layer, [&] { return background_art::Layer(spec, level.seed + 101 * static_cast<uint32_t>(i + 1)); },
             kBackgroundLayer + static_cast<int>(i) * 5);
    if (!g_watched) continue;  // a layer nobody sees need not slide behind the view
    auto* parallax = layer->AddComponent<ParallaxLayer>();
    parallax->speed = spec.speed;
    parallax->repeat = background_art::kRepeat;
    parallax->referenceY = referenceY;
    parallax->verticalSpeed = spec.speed * 0.5f;
    parallax->LateUpdate();
  }
  return bg;
}

GameObject* BuildChunk(Scene& scene, GameObject* terrain, const LevelData& level,
                       const std::shared_ptr<const LevelLooks>& looks, const TerrainLayout& layout,
                       size_t index, float bottom) {
  const TerrainChunkLayout& c = layout.chunks[index];
  const Vec2 origin{layout.surface[c.first].x, 0};
  GameObject* chunk = terrain->CreateChild("Chunk" + std::to_string(index));
  (void)scene;
  // Built hidden: the streamer shows each chunk as the car nears it. A chunk built shown would
  // make its ground shape now only for the streamer to take it away before the first step,
  // and Box2D scans every shape made since the last step for each one taken away: a start
  // that grows with the square of the level's length.
  chunk->SetActive(false);
  chunk->SetTag("Ground");
  chunk->transform().SetPosition({origin.x, origin.y, 0});

  std::vector<Vec2> points;
  for (size_t i = c.first; i <= c.last; ++i) points.push_back(layout.surface[i] - origin);
  auto* chain = chunk->AddComponent<ChainCollider2D>();
  chain->SetPoints(points);
  // Neighbours' points as ghosts: wheels roll over the seam as over any other vertex.
  std::optional<Vec2> prev, next;
  if (c.first > 0) prev = layout.surface[c.first - 1] - origin;
  if (c.last + 1 < layout.surface.size()) next = layout.surface[c.last + 1] - origin;
  chain->SetGhostVertices(prev, next);
  chain->SetSharedMaterial(PhysicsMaterial2D::Create(c.ice ? "Ice" : "Ground", c.friction, 0));

  // Neighbouring chunks share their end point, where the next one's ground starts; the bands
  // run a hair past it so no seam shows between the two, and the details stop there. Every
  // fill reaches the same depth, well below the level's lowest point.
  const bool lastChunk = index + 1 == layout.chunks.size();
  ground_art::Stretch stretch;
  stretch.surface.assign(layout.surface.begin() + static_cast<std::ptrdiff_t>(c.first),
                         layout.surface.begin() + static_cast<std::ptrdiff_t>(c.last) + 1);
  stretch.detailsEnd = stretch.surface.back().x + (lastChunk ? 1.0f : 0.0f);
  const size_t aroundFirst = c.first >= 3 ? c.first - 3 : 0;
  const size_t aroundEnd = std::min(c.last + 3, layout.surface.size() - 1);
  stretch.around.assign(layout.surface.begin() + static_cast<std::ptrdiff_t>(aroundFirst),
                        layout.surface.begin() + static_cast<std::ptrdiff_t>(aroundEnd) + 1);
  stretch.bottom = bottom;
  stretch.ice = c.ice;
  stretch.seed = level.seed;
  stretch.origin = origin;
  stretch.overhang = lastChunk ? 0.0f : 0.03f;
  auto* ground = chunk->AddComponent<GroundRenderer>();
  ground->SetStretch(looks, std::move(stretch));
  ground->layer = kTerrainLayer;
  ground->order = static_cast<int>(index % 2);
  return chunk;
}

// The chunk that holds x (pickups ride with their chunk's activation).
size_t ChunkFor(const TerrainLayout& layout, float x) {
  for (size_t i = 0; i < layout.chunks.size(); ++i)
    if (x < layout.surface[layout.chunks[i].last].x) return i;
  return layout.chunks.size() - 1;
}

void AddCoin(GameObject* chunk, const CoinPlacement& coin, int n, bool live) {
  GameObject* go = chunk->CreateChild("Coin" + std::to_string(n));
  go->transform().SetPosition({coin.position.x, coin.position.y, 0});
  AddLooks(go, [&] { return level_looks::Coin(coin.value); }, kPickupLayer);
  if (!live) return;
  auto* trigger = go->AddComponent<CircleCollider2D>();
  trigger->SetRadius(coin.value == 100 ? 0.55f : 0.45f);
  trigger->SetIsTrigger(true);
  auto* c = go->AddComponent<CoinController>();
  c->_nominal = coin.value;
  c->_pickSound = soundbank::Coin();
}

void AddFuel(GameObject* chunk, Vec2 at, int n, bool live) {
  GameObject* go = chunk->CreateChild("Fuel" + std::to_string(n));
  go->transform().SetPosition({at.x, at.y, 0});
  AddLooks(go, [] { return level_looks::Jerrycan(); }, kPickupLayer, 1);
  if (!live) return;
  auto* trigger = go->AddComponent<BoxCollider2D>();
  trigger->SetSize({1.0f, 1.2f});
  trigger->SetIsTrigger(true);
  go->AddComponent<FuelTankController>()->_pickSound = soundbank::Fuel();
}

}  // namespace

LevelWorld BuildLevelWorld(Scene& scene, const LevelData& level, const TerrainLayout& layout,
                           Vec2 viewAt, float referenceY, bool livePickups) {
  LevelWorld world;
  world.background = BuildBackground(scene, level, viewAt, referenceY);

  GameObject* terrainObject = World::Get().CreateObject("Terrain", &scene);
  world.terrain = terrainObject;
  float bottom = 1e9f;
  for (const Vec2& p : layout.surface) bottom = std::min(bottom, p.y - 16);
  std::vector<GameObject*>& chunks = world.chunks;
  const auto looks = std::make_shared<const LevelLooks>(level.looks);
  for (size_t i = 0; i < layout.chunks.size(); ++i)
    chunks.push_back(BuildChunk(scene, terrainObject, level, looks, layout, i, bottom));
  for (size_t i = 0; i < layout.coins.size(); ++i)
    AddCoin(chunks[ChunkFor(layout, layout.coins[i].position.x)], layout.coins[i], static_cast<int>(i),
            livePickups);
  for (size_t i = 0; i < layout.fuel.size(); ++i)
    AddFuel(chunks[ChunkFor(layout, layout.fuel[i].x)], layout.fuel[i], static_cast<int>(i), livePickups);
  for (size_t i = 0; i < layout.pits.size(); ++i) {
    const PitLayout& pit = layout.pits[i];
    GameObject* back = chunks[ChunkFor(layout, (pit.lipTop.x + pit.farTop.x) * 0.5f)]->CreateChild(
        "PitBack" + std::to_string(i));
    back->transform().SetPosition({0, 0, 0});  // its shapes are in level coordinates
    AddLooks(back, [&] { return level_looks::PitBack(level.looks, pit.lipTop, pit.farTop, pit.floor); },
             kPitBackLayer);
  }

  GameObject* finish = World::Get().CreateObject("Finish", &scene);
  world.finish = finish;
  finish->transform().SetPosition({layout.finishX, 0, 0});
  const float left = layout.HeightAt(layout.finishX - 2.5f), right = layout.HeightAt(layout.finishX + 2.5f);
  AddLooks(finish, [&] { return level_looks::Finish(left, right, std::max(left, right) + 4.2f); }, kFinishLayer);
  return world;
}

BuiltLevel BuildLevelScene(Scene& scene, const LevelData& level, bool withHud) {
  const LevelInfo* levelInfo = LevelSettings::Instance().GetLevelInfoById(level.levelId);
  if (!levelInfo)
    throw AssetError(level.path + ": field \"LevelId\": the catalogue has no level \"" + level.levelId + "\"");
  const CarInfo* carInfo = CarsSettings::Instance().GetCarInfoById(level.carId);
  if (!carInfo)
    throw AssetError(level.path + ": field \"CarId\": the catalogue has no car \"" + level.carId + "\"");

  BuiltLevel built;
  built.layout = TerrainGenerator(level, static_cast<float>(levelInfo->GoldCupDistance)).Generate();
  const TerrainLayout& layout = built.layout;
  auto batch = World::Get().DeferActivation();
  scene.System<PhysicsWorld>().SetGravity({0, -level.gravity});

  const Vec2 start{layout.start.x, layout.start.y + kCarDrop};
  GameObject* cameraObject = World::Get().CreateObject("Main Camera", &scene);
  cameraObject->transform().SetPosition({start.x, start.y, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 3.8f;
  camera->backgroundColor = level.looks.skyBottom;
  auto* follow = cameraObject->AddComponent<CameraController>();
  follow->_camera = camera;
  follow->_viewShakes = g_watched;
  // The follow camera works its offset out when it wakes; the builder needs it now for the
  // background's first position, so it is worked out the same way here.
  follow->_delta = camera->orthographicSize * camera->aspect() * 0.5f;
  cameraObject->transform().SetPosition({start.x + follow->_delta, start.y, -10});

  LevelWorld world = BuildLevelWorld(scene, level, layout, {start.x + follow->_delta, start.y}, start.y, true);
  GameObject* terrainObject = world.terrain;
  const std::vector<GameObject*>& chunks = world.chunks;

  GameObject* run = World::Get().CreateObject("GameplayController", &scene);
  auto* controller = run->AddComponent<GameplayController>();
  controller->_carInfo = *carInfo;
  controller->_levelInfo = *levelInfo;
  controller->_carStartPosition = {start.x, start.y, 0};
  controller->_particlesColor = level.dustColor;
  controller->_targetCamera = follow;
  controller->_emptyFuelTimeOut = level.emptyFuelTimeOut;
  run->AddComponent<InputController>();

  // Created after the run controller so that the car exists when the streamer starts.
  auto* streamer = terrainObject->AddComponent<TerrainController>();
  for (GameObject* chunk : chunks) streamer->Chunks.push_back(chunk);

  if (withHud) {
    BuildRunHud(scene, *controller, run->GetComponent<InputController>());
    // The ghost belongs to runs a player watches: a run nobody sees (balance checks, the level
    // screen's backdrop) must neither show one nor leave one behind.
    run->AddComponent<GhostController>()->_run = controller;
  }
  built.controller = controller;
  return built;
}

void BuildLevelScene(Scene& scene, const std::string& sceneName) {
  BuildLevelScene(scene, LevelData::Load(sceneName), g_watched);
}

void SetLevelRunsWatched(bool watched) { g_watched = watched; }

void RegisterLevelScenes(SceneManager& scenes) {
  for (const std::string& name : LevelSceneNames())
    scenes.Register(name, [name](Scene& scene) { BuildLevelScene(scene, name); });
}

}  // namespace rl
