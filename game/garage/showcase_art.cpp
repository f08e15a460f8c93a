#include "game/garage/showcase_art.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "game/garage/showcase_stage.h"
#include "game/vehicle/car_controller.h"

namespace rl {

namespace {

using nlohmann::json;

// Half the visible height: the longest car fills about 40% of a 16:9 screen's width.
constexpr float kCameraSize = 2.9f;
constexpr Color kWall{0.10f, 0.13f, 0.21f, 1};

json Rect(float x, float y, float w, float h, json fill) {
  json s = {{"type", "rect"}, {"rect", {x, y, w, h}}};
  if (fill.is_array() && fill.size() == 2 && fill[0].is_string())
    s["gradient"] = fill;
  else
    s["fill"] = fill;
  return s;
}

json Ellipse(float cx, float cy, float rx, float ry, json fill, int steps = 48) {
  json points = json::array();
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  json s = {{"type", "polygon"}, {"points", points}};
  if (fill.is_array() && fill.size() == 2 && fill[0].is_string())
    s["gradient"] = fill;
  else
    s["fill"] = fill;
  return s;
}

ShapeRenderer& Look(GameObject& go, json shapes, int layer, int order = 0) {
  auto* look = go.AddComponent<ShapeRenderer>();
  look->LoadJson(shapes);
  look->layer = layer;
  look->order = order;
  return *look;
}

void Wall(GameObject& go) {
  json shapes = json::array();
  shapes.push_back(Rect(-40, 0, 80, 12, json::array({"#1C2640", "#2A3856"})));
  // Panel seams and a darker skirting along the floor.
  for (int i = -14; i <= 14; ++i)
    shapes.push_back(Rect(static_cast<float>(i) * 2.6f - 0.02f, 0.4f, 0.04f, 11.6f, "#22304DCC"));
  shapes.push_back(Rect(-40, 0, 80, 0.4f, "#151C2E"));
  shapes.push_back(Rect(-40, 0.38f, 80, 0.05f, "#3A4B70"));
  // The roll-up door behind the car: frame, slats, and a handle bar.
  shapes.push_back(Rect(-3.5f, 0, 7.0f, 3.9f, "#141B2C"));
  shapes.push_back(Rect(-3.3f, 0, 6.6f, 3.7f, json::array({"#3C4C6E", "#2C3A57"})));
  for (int i = 1; i < 12; ++i)
    shapes.push_back(Rect(-3.3f, static_cast<float>(i) * 0.31f, 6.6f, 0.035f, "#24304A"));
  shapes.push_back(Rect(-0.6f, 0.55f, 1.2f, 0.08f, "#8A97B3"));
  // Hazard stripes on the door's bottom edge.
  for (int i = 0; i < 11; ++i) {
    const float x = -3.3f + static_cast<float>(i) * 0.6f;
    shapes.push_back({{"type", "polygon"},
                      {"points", {{x, 0}, {x + 0.3f, 0}, {x + 0.45f, 0.16f}, {x + 0.15f, 0.16f}}},
                      {"fill", "#E0A12A"}});
  }
  Look(go, shapes, 0);
}

void Floor(GameObject& go) {
  json shapes = json::array();
  shapes.push_back(Rect(-40, -6, 80, 6, json::array({"#394256", "#141821"})));
  shapes.push_back(Rect(-40, -0.05f, 80, 0.05f, "#4C5770"));
  Look(go, shapes, 1);
}

void Platform(GameObject& go) {
  json shapes = json::array();
  // The turntable: a lit top, its darker side band and a pool of light on it.
  shapes.push_back(Ellipse(0, -0.16f, 2.9f, 0.36f, "#1A1E28"));
  shapes.push_back(Rect(-2.9f, -0.16f, 5.8f, 0.16f, json::array({"#3C4456", "#262B37"})));
  shapes.push_back(Ellipse(0, 0, 2.9f, 0.36f, json::array({"#7A8499", "#4E576B"})));
  shapes.push_back(Ellipse(0, 0, 2.7f, 0.31f, json::array({"#6A7489", "#454E61"})));
  shapes.push_back(Ellipse(0, 0.02f, 1.9f, 0.2f, "#FFF1C91F"));
  shapes.push_back(Ellipse(0, 0.02f, 1.1f, 0.12f, "#FFF1C926"));
  Look(go, shapes, 2);
  go.SetTag(CarController::kGroundTag);
  // The floor the wheels touch: level with the platform's top, as wide as any car needs.
  go.AddComponent<EdgeCollider2D>()->SetPoints({{-8, 0}, {8, 0}});
}

void Lamp(GameObject& go) {
  json shapes = json::array();
  // The cone: widest and faintest at the floor.
  shapes.push_back({{"type", "polygon"},
                    {"points", {{-0.32f, 3.55f}, {0.32f, 3.55f}, {3.1f, 0.0f}, {-3.1f, 0.0f}}},
                    {"gradient", {"#FFE7A838", "#FFE7A80A"}}});
  shapes.push_back({{"type", "polygon"},
                    {"points", {{-0.2f, 3.55f}, {0.2f, 3.55f}, {1.7f, 0.0f}, {-1.7f, 0.0f}}},
                    {"gradient", {"#FFF3D033", "#FFF3D008"}}});
  Look(go, shapes, 3);
  GameObject& fixture = *go.CreateChild("Fixture");
  json lamp = json::array();
  lamp.push_back(Rect(-0.03f, 3.75f, 0.06f, 2.0f, "#10151F"));
  lamp.push_back({{"type", "polygon"},
                  {"points", {{-0.18f, 3.82f}, {0.18f, 3.82f}, {0.42f, 3.52f}, {-0.42f, 3.52f}}},
                  {"gradient", {"#55607A", "#2B3246"}},
                  {"outline", "#0C1018"}});
  lamp.push_back(Ellipse(0, 3.52f, 0.3f, 0.06f, "#FFF6D8"));
  Look(fixture, lamp, 4);
}

}  // namespace

Showcase BuildShowcase() {
  World& world = World::Get();
  Showcase out;

  GameObject& cameraGo = *world.CreateObject("ShowcaseCamera");
  cameraGo.transform().SetPosition({0, 1.5f, -10});
  out.camera = cameraGo.AddComponent<Camera>();
  out.camera->orthographicSize = kCameraSize;
  out.camera->backgroundColor = kWall;

  Wall(*world.CreateObject("Wall"));
  Floor(*world.CreateObject("Floor"));
  Platform(*world.CreateObject("Platform"));
  Lamp(*world.CreateObject("Lamp"));

  GameObject& spot = *world.CreateObject("CarSpot");
  // Above the tallest wheels: the stage lowers each car onto the floor when it is shown.
  spot.transform().SetPosition({0, 1.5f, 0});
  out.stage = spot.AddComponent<ShowcaseStage>();
  out.stage->_camera = out.camera;
  out.stage->_floorY = 0;
  return out;
}

}  // namespace rl
