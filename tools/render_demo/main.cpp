// render_demo: builds a small scene that uses every part of the renderer, runs it headless
// for a second and saves the last frame as a PNG. It is how we eyeball the look: world shapes
// with gradients, outlines and highlight bands, particles, a rounded panel, outlined text in
// several alphabets, and the UI toolkit's slider and scroll view of cards.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_module.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_texture.h"
#include "engine/runtime/engine_modules.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"

namespace rl {
namespace {

// A string that does not parse is logged and the scene is still built, so a mistyped colour shows
// up in the log without ending the run.
Color Hex(const char* h) {
  Color c;
  if (!Color::FromHex(h, c)) Log::Error("bad colour {}", h);
  return c;
}

// The car body as a level or car file would describe it.
constexpr const char* kCarShapes = R"({"layer": 2, "shapes": [
  {"type": "polygon", "name": "body",
   "points": [[-1.6,-0.3],[1.7,-0.3],[1.8,0.2],[1.0,0.35],[0.5,0.9],[-0.9,0.9],[-1.3,0.35],[-1.7,0.3]],
   "gradient": ["#E8402E", "#A8231A"], "outline": true, "outlineWidth": 3, "highlight": "#FF9A8A",
   "highlightWidth": 4},
  {"type": "polygon", "name": "window", "points": [[-0.75,0.4],[0.35,0.4],[0.45,0.8],[-0.7,0.8]],
   "gradient": ["#DDF3FF", "#8FC5E8"], "outline": "#2A3A4A", "outlineWidth": 2},
  {"type": "strip", "name": "strut", "points": [[-1.1,-0.2],[-1.1,-0.6]], "color": "#9AA3AD", "width": 0.12},
  {"type": "strip", "points": [[1.1,-0.2],[1.1,-0.6]], "color": "#9AA3AD", "width": 0.12},
  {"type": "circle", "name": "rear_tyre", "center": [-1.1,-0.6], "radius": 0.48, "fill": "#23262B", "outline": true},
  {"type": "circle", "center": [-1.1,-0.6], "radius": 0.26, "gradient": ["#F4C542", "#C99416"], "outline": true, "outlineWidth": 2},
  {"type": "circle", "name": "front_tyre", "center": [1.1,-0.6], "radius": 0.48, "fill": "#23262B", "outline": true},
  {"type": "circle", "center": [1.1,-0.6], "radius": 0.26, "gradient": ["#F4C542", "#C99416"], "outline": true, "outlineWidth": 2}
]})";

// A HUD-style overlay drawn straight through the draw list: a rounded panel with a rim and a
// drop shadow, and outlined text.
class Overlay : public ComponentT<Overlay, Drawable> {
 public:
  // Filled by BuildOverlay; Draw stacks the lines from the top in this order.
  std::vector<TextTexture> lines;
  // Paints back to front, since later calls cover earlier ones: shadow, rim, panel, text, then the
  // button with its label. The coordinates are pixels, which is why BuildOverlay puts the
  // component in screen space.
  void Draw(DrawList& list) override {
    const Rect panel{40, 40, 520, 250};
    list.AddRoundedRect({panel.x + 6, panel.y + 10, panel.w, panel.h}, 24, Color(0, 0, 0, 0.35f));
    // The rim is a larger rectangle behind the panel, showing 4 pixels on each side. Its radius is
    // 24 + 4 = 28, which keeps the two corner curves concentric; change the margin and the radius
    // together.
    list.AddRoundedRect({panel.x - 4, panel.y - 4, panel.w + 8, panel.h + 8}, 28, Hex("#33476E"));
    list.AddRoundedRectGradient(panel, 24, Hex("#24324F"), Hex("#1E2A44"));
    float y = panel.y + 24;
    for (TextTexture& t : lines) {
      t.Draw(list, {panel.x + 28, y});
      // Advances by the line's own height plus a gap of 6, so the large title and the smaller body
      // lines do not overlap.
      y += t.size().y + 6;
    }
    // A primary button.
    const Rect button{panel.x + 300, panel.y + 170, 190, 60};
    // With the panel at (40, 40) the button covers x 340 to 530 and y 210 to 270, inside the
    // panel's right edge at 560 and bottom at 290.
    list.AddRoundedRectGradient(button, 18, Hex("#FF8A1F"), Hex("#F26A00"));
    std::vector<Vec2> rim;
    list.AddOutline(RoundedOutline(button, 18), 3, Hex("#B04A00"));
    play.DrawInRect(list, button, TextAlign::Center);
  }
  TextTexture play{"Play", {.weight = FontWeight::Bold, .size = 30, .outline = 2,
                            .outlineColor = Hex("#7A3300")}};

 private:
  // Traces the rectangle as four quarter circles of seven points each, 28 in all. The straight
  // sides need no points of their own: they are the gaps between the end of one arc and the start
  // of the next.
  static std::vector<Vec2> RoundedOutline(const Rect& r, float radius) {
    std::vector<Vec2> pts;
    // The centres must stay in this order, because corner k sweeps the angles from k to k + 1
    // quarter turns. The first, at the largest x and y, takes 0 to 90 degrees, where cosine and
    // sine are both positive.
    const Vec2 c[4] = {{r.x + r.w - radius, r.y + r.h - radius}, {r.x + radius, r.y + r.h - radius},
                       {r.x + radius, r.y + radius}, {r.x + r.w - radius, r.y + radius}};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= 6; ++i) {
        // For k = 1 and i = 3 this is 1.5 quarter turns, 135 degrees: the middle of the second
        // corner.
        float a = (static_cast<float>(k) + static_cast<float>(i) / 6.0f) * kPi * 0.5f;
        pts.push_back(c[k] + Vec2{std::cos(a), std::sin(a)} * radius);
      }
    return pts;
  }
};

// Layers set the depth whatever the order of creation: mountains at -2, ground at 0, coins at 1,
// the car at 2 from its JSON, dust at 3.
void BuildWorld(World& w) {
  auto* cam = w.CreateObject("Camera")->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = Hex("#8FD0F5");
  cam->transform().SetPosition({2, 0.5f, -10});

  // Distant mountains, then hills, then the ground strip: three depths of the same recipe.
  auto* far = w.CreateObject("Mountains")->AddComponent<ShapeRenderer>();
  far->layer = -2;
  Shape m;
  // Thirteen points from x = -8 to 16. Odd ones are peaks at 3.2; even ones are valleys that vary
  // with i % 3, so i = 0, 2, 4 give 0.8, 1.4, 1.1.
  for (int i = 0; i <= 12; ++i)
    m.points.push_back({-8.0f + 2.0f * static_cast<float>(i), (i % 2) ? 3.2f : 0.8f + 0.3f * static_cast<float>(i % 3)});
  // The two lower corners close the polygon, right one first, so the edge carries on round from
  // the last ridge point without crossing itself.
  m.points.push_back({16, -3});
  m.points.push_back({-8, -3});
  m.fill = Hex("#7FA7D9");
  m.gradientBottom = Hex("#A9C8EC");
  far->AddShape(m);

  auto* ground = w.CreateObject("Ground")->AddComponent<ShapeRenderer>();
  ground->layer = 0;
  Shape g, strip;
  // 97 points, 0.25 apart, over the same -8 to 16 as the mountains. The two sine waves add at most
  // 0.75 either way, so the surface stays between -2.75 and -1.25.
  for (int i = 0; i <= 96; ++i) {
    float x = -8.0f + 0.25f * static_cast<float>(i);
    g.points.push_back({x, -2.0f + 0.6f * std::sin(x * 0.55f) + 0.15f * std::sin(x * 2.1f)});
  }
  strip.type = ShapeType::Strip;
  // Copied before the lower corners are added to g, so the green strip follows only the surface
  // and not the sides and bottom.
  strip.points = g.points;
  strip.color = Hex("#5DBB4A");
  strip.width = 0.28f;
  g.points.push_back({16, -6});
  g.points.push_back({-8, -6});
  g.fill = Hex("#8A5A36");
  g.gradientBottom = Hex("#5C3A22");
  g.outline = Hex("#3F6E2E");
  g.outlineWidth = 3;
  ground->AddShape(g);
  ground->AddShape(strip);

  auto* car = w.CreateObject("Car");
  // No body or collider is added here, so position and tilt are set by hand to suit the slope. The
  // tyres reach 0.6 + 0.48 = 1.08 below the centre, to about y = -2.44; a change to the ground's
  // waves means placing the car again.
  car->transform().SetPosition({-3.2f, -1.36f, 0});
  car->transform().SetRotation(2);
  car->AddComponent<ShapeRenderer>()->LoadJson(nlohmann::json::parse(kCarShapes));

  // Coins in an arc over the next hill.
  for (int i = 0; i < 5; ++i) {
    auto* coin = w.CreateObject("Coin");
    // Runs from 0 to 1 over the five coins. The end coins sit at y = 1.2 and the middle one, t =
    // 0.5, at x = 4.8 and y = 2.2.
    float t = static_cast<float>(i) / 4.0f;
    coin->transform().SetPosition({3.6f + 2.4f * t, 1.2f + 1.0f * std::sin(t * kPi), 0});
    auto* r = coin->AddComponent<ShapeRenderer>();
    r->layer = 1;
    Shape c;
    c.type = ShapeType::Circle;
    c.radius = 0.28f;
    c.fill = Hex("#FFD54A");
    c.gradientBottom = Hex("#E0A526");
    c.outline = Hex("#9C6B10");
    c.highlight = Hex("#FFF2B0");
    r->AddShape(c);
  }

  // Dust behind the rear wheel.
  auto* dustGo = w.CreateObject("Dust");
  // The rear tyre's x is the car's -3.2 plus its offset of -1.1, and y is close to the tyre's
  // lowest point. The dust is not attached to the car, so move both together.
  dustGo->transform().SetPosition({-4.3f, -2.4f, 0});
  // Held until the function returns, so the emitter gets all its settings below while activation
  // is still deferred.
  auto batch = w.DeferActivation();
  auto* dust = dustGo->AddComponent<ParticleEmitter>();
  dust->layer = 3;
  dust->rateOverTime = 60;
  dust->direction = 160;
  dust->spread = 40;
  dust->startSpeed = {1.5f, 3.0f};
  dust->startSize = {0.25f, 0.5f};
  dust->startLifetime = {0.7f, 1.2f};
  dust->gravityModifier = 0.15f;
  dust->startColor = Hex("#C9A27A").WithAlpha(0.8f);
  dust->endSizeFactor = 1.8f;
}

// Gives the overlay its text and places it on layer 10, above the world's highest layer, 3. The
// body lines mix Cyrillic, Turkish and Polish letters, so a glyph that fails to draw can be
// spotted in the picture.
void BuildOverlay(World& w) {
  auto* go = w.CreateObject("Overlay");
  auto* o = go->AddComponent<Overlay>();
  o->space = DrawSpace::Screen;
  o->layer = 10;
  const TextStyle title{.weight = FontWeight::Bold, .size = 40, .outline = 2,
                        .outlineColor = Hex("#0D1424")};
  const TextStyle body{.size = 26, .color = Hex("#C8D2E6"), .shadowOffset = {2, 2}};
  o->lines.emplace_back("Ridgeline  1 250 m", title);
  o->lines.emplace_back("Меню гаража — М", body);
  o->lines.emplace_back("Garaj menüsü · Zażółć gęślą", body);
}

// The toolkit's own widgets, placed in the lower half of the screen.
void BuildWidgets() {
  using namespace ui;
  Canvas& canvas = CreateCanvas("Menu", 5);
  GameObject& root = *canvas.gameObject();
  GameObject& scroll = CreateUiObject(root, "Cards", {1, 0}, {-60, 120}, {1000, 300});
  auto* well = scroll.AddComponent<ui::Image>();
  well->shape = ImageShape::RoundedRect;
  well->cornerRadius = 18;
  well->color = Hex("#16203A").WithAlpha(0.85f);
  // Anchor and pivot are both at the left middle, so the row starts at the scroll area's left edge
  // and widens to the right. The width of 100 is only a starting value, as the size fitter below
  // sets it from the cards.
  GameObject& content = CreateUiObject(scroll, "Content", {0, 0.5f}, {0, 0}, {100, 300});
  content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto* row = content.AddComponent<HorizontalLayoutGroup>();
  row->padding = {24, 24, 24, 24};
  row->spacing = 30;
  row->childAlignment = TextAnchor::MiddleLeft;
  // Five cards of 230, four gaps of 30 and 48 of padding come to 1318, wider than the 1000 of the
  // scroll area, so there is something to scroll. In height, 250 + 48 = 298 just fits the 300.
  content.AddComponent<ContentSizeFitter>();
  const char* names[] = {"Meadow", "Dunes", "Arctic", "Moon", "Луна"};
  const char* colors[] = {"#5DBB4A", "#E8B04A", "#CFE8F5", "#8A8F99", "#8A8F99"};
  // The two arrays are read in step, so a new card needs an entry in both and a higher bound here.
  for (int i = 0; i < 5; ++i) {
    // The position stays zero because the layout group places the cards.
    GameObject& card = CreateUiObject(content, names[i], {0.5f, 0.5f}, {0, 0}, {230, 250});
    auto* ci = card.AddComponent<ui::Image>();
    ci->shape = ImageShape::RoundedRect;
    ci->cornerRadius = 20;
    ci->color = Hex("#33476E");
    ci->outlineWidth = 3;
    ci->outlineColor = Hex("#4A5F8A");
    // Hung from the card's top edge, the picture covers 16 to 166 of its 250 height. The name,
    // centred 80 below the middle, covers 180 to 230, which leaves 14 between them.
    GameObject& pic = CreateUiObject(card, "Picture", {0.5f, 1}, {0, -16}, {200, 150});
    pic.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* pi = pic.AddComponent<ui::Image>();
    pi->shape = ImageShape::RoundedRect;
    pi->cornerRadius = 14;
    pi->gradient = true;
    pi->gradientTop = Hex("#9AD4F5");
    pi->gradientBottom = Hex(colors[i]);
    GameObject& name = CreateUiObject(card, "Name", {0.5f, 0.5f}, {0, -80}, {220, 50});
    auto* l = name.AddComponent<Label>();
    l->text = names[i];
    l->fontSize = 34;
    l->bold = true;
  }
  auto* view = scroll.AddComponent<ScrollView>();
  view->content = content.GetComponent<RectTransform>();

  GameObject& sliderGo = CreateUiObject(root, "Volume", {1, 0}, {-160, 50}, {800, 26});
  auto* track = sliderGo.AddComponent<ui::Image>();
  track->shape = ImageShape::RoundedRect;
  // Half the track's height of 26, which makes its ends full half circles.
  track->cornerRadius = 13;
  track->color = Hex("#0F1628");
  GameObject& fill = CreateUiObject(sliderGo, "Fill");
  fill.GetComponent<RectTransform>()->StretchToParent();
  auto* fi = fill.AddComponent<ui::Image>();
  fi->shape = ImageShape::RoundedRect;
  fi->cornerRadius = 13;
  fi->color = Hex("#FFC93C");
  GameObject& handle = CreateUiObject(sliderGo, "Handle", {0, 0.5f}, {0, 0}, {56, 56});
  auto* hi = handle.AddComponent<ui::Image>();
  hi->shape = ImageShape::Circle;
  hi->color = Color::White();
  hi->outlineWidth = 3;
  hi->outlineColor = Hex("#C89400");
  auto* slider = sliderGo.AddComponent<Slider>();
  slider->fillRect = fill.GetComponent<RectTransform>();
  slider->handleRect = handle.GetComponent<RectTransform>();
  // Set last, once the slider has the fill and handle that show its value.
  slider->SetValue(0.6f);
}

}  // namespace
}  // namespace rl

int main(int argc, char** argv) {
  CLI::App cli{"render_demo - draws the renderer's showcase scene headless and saves it as PNG"};
  std::string out = "render_demo.png";
  int frames = 60;
  cli.add_option("--out", out, "PNG file to write");
  cli.add_option("--frames", frames, "Frames to run before the picture (particles need time)")
      ->check(CLI::Range(1, 100000));
  CLI11_PARSE(cli, argc, argv);

  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / "ridgeline-render-demo";
  // Passing an error code makes the folder calls report failure here instead of throwing; the code
  // is not read, so neither call stops the run or alters the exit code.
  std::error_code ec;
  fs::create_directories(data, ec);
  rl::AppOptions opts;
  opts.headless = true;
  // The same step as is passed to Frame below, so 60 frames are one second of scene time however
  // long they take to render.
  opts.fixedFrameTime = 1.0f / 60.0f;
  opts.dataDir = data.string() + "/";
  // Declared outside the block because it must outlive the application, which is destroyed at the
  // closing brace, before the engine modules are shut down and the data folder is removed.
  int rc = 0;
  {
    rl::Application app(opts);
    rl::InstallEngineModules(app, /*headless=*/true);
    rl::Scene& scene = app.world().CreateScene("RenderDemo");
    // Made active before anything is built: BuildWidgets, unlike the other two builders, is handed
    // no world to create its objects in.
    app.world().SetActiveScene(&scene);
    rl::BuildWorld(app.world());
    rl::BuildOverlay(app.world());
    rl::BuildWidgets();
    for (int i = 0; i < frames; ++i) app.Frame(1.0f / 60.0f);
    auto* render = app.FindModule<rl::RenderModule>();
    // The null test comes first, so a run without a render module ends with exit code 1, as does a
    // picture that cannot be saved.
    if (!render || !render->SaveScreenshot(out)) rc = 1;
    else
      rl::Log::Info("{} triangles in {} batches", render->stats().triangles, render->stats().batches);
  }
  rl::ShutdownEngineModules();
  fs::remove_all(data, ec);
  return rc;
}
