// Renders every car, base and fully upgraded, standing on a strip of ground, into PNGs:
//   car_gallery [--out DIR] [--car ID]
// A look at the cars without starting the game; headless, software renderer.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/shape_renderer.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/car_config.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_factory.h"

namespace {

using namespace rl;

// Walks the car's upgrades in the shared inventory and sets each one's state outright, opened or
// closed, so nothing depends on what was owned before. An id the inventory does not know changes
// nothing.
void OwnLevels(const std::string& carId, bool all) {
  CarConfig* config = InventoryService::Instance()->inventory().GetCarConfig(carId);
  if (!config) return;
  for (UpgradeConfig* u : config->AllUpgrades()) {
    // "engine_0" counts as base, while "engine_10" ends in "10" and does not. The size test runs
    // first because size() - 2 is unsigned and would wrap on a shorter id.
    const bool base = u->Id.size() > 2 && u->Id.compare(u->Id.size() - 2, 2, "_0") == 0;
    u->State = (all || base) ? UpgradeState::Opened : UpgradeState::Closed;
  }
}

// The collider line and the top edges of both rectangles lie at y = 0 (-3 + 3 and -0.12 + 0.12),
// so the tyres meet the ground where it is drawn.
void Ground(World& world) {
  auto batch = world.DeferActivation();
  GameObject* g = world.CreateObject("Ground");
  g->SetTag("Ground");
  g->AddComponent<ChainCollider2D>()->SetPoints({{-20, 0}, {20, 0}});
  auto* look = g->AddComponent<ShapeRenderer>();
  look->LoadJson(nlohmann::json::parse(R"([
    {"type": "rect", "rect": [-20, -3, 40, 3], "gradient": ["#6E8B3D", "#4A5E2A"]},
    {"type": "rect", "rect": [-20, -0.12, 40, 0.12], "fill": "#8DB255"}])"));
  look->layer = 5;
}

bool Shoot(const std::string& carId, bool upgraded, const std::string& outDir) {
  TestRuntime rt;
  rt.NewScene();
  RenderModule* render = RenderModule::Current();
  if (!render) {
    Log::Error("car_gallery: no renderer");
    return false;
  }
  render->SetWindowSize(960, 540);
  // The levels are set before the car is instantiated, so the car is built from them.
  OwnLevels(carId, upgraded);
  World& world = rt.world();
  Ground(world);
  {
    auto batch = world.DeferActivation();
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0.9f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = carId == "hauler" ? 2.0f : 1.7f;
    Color sky(0.6f, 0.8f, 0.92f);
    Color::FromHex("#9CCBEA", sky);
    camera->backgroundColor = sky;
  }
  GameObject* car = car_factory::Instantiate(carId);
  // Starts above the ground line at y = 0 and drops onto it during the frames below.
  car->transform().SetPosition({0, 1.2f, 0});
  rt.Frames(90);  // settle on the suspension
  const std::string path =
      (std::filesystem::path(outDir) / (carId + (upgraded ? "_full.png" : "_base.png"))).string();
  if (!render->SaveScreenshot(path)) return false;
  Log::Info("car_gallery: wrote {}", path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders each car, base and fully upgraded, to PNG files"};
  std::string out = "car_gallery";
  std::string only;
  app.add_option("--out", out, "folder for the pictures");
  app.add_option("--car", only, "only this car id");
  CLI11_PARSE(app, argc, argv);
  std::filesystem::create_directories(out);
  bool ok = true;
  std::vector<std::string> ids;
  {
    // This runtime ends with the block, before Shoot makes its own. Only the copied id strings
    // outlive it.
    TestRuntime probe;
    for (const auto& info : CarsSettings::Instance().CarsInfos) ids.push_back(info.Id);
  }
  for (const auto& id : ids) {
    if (!only.empty() && id != only) continue;
    // Shoot stands left of && so it runs even after a failure: one bad picture turns the exit code
    // to 1 but does not stop the rest.
    ok = Shoot(id, false, out) && ok;
    ok = Shoot(id, true, out) && ok;
  }
  return ok ? 0 : 1;
}
