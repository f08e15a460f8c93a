/*
 * Builds the boot and loader scenes in code and registers both builders with the scene manager.
 * Boot takes a pending reset first, then sets up the frame rate and the list of scenes to load,
 * then creates the persistent services if they do not exist yet, and draws the splash last. The
 * services are tied together by plain field assignments: the scene loader gets the fade overlay,
 * the sound manager gets scene names and song loaders. The loader scene is a backdrop with a label
 * and a bar, whose fill image is handed to LoaderProgressBar.
 */
#include "game/shell/shell_scenes.h"

#include <cmath>

#include "engine/app/scene_manager.h"
#include "engine/assets/localization.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ridge_builder.h"
#include "engine/ui/ui_builder.h"
#include "game/shell/app_stat.h"
#include "game/shell/apploader.h"
#include "game/shell/diagnostics.h"
#include "game/shell/loader_progress_bar.h"
#include "game/shell/reset_game.h"
#include "game/shell/scene_loader.h"
#include "game/shell/scene_names.h"
#include "game/shell/song_slicer.h"
#include "game/shell/sound_manager.h"
#include "game/shell/start_game_controller.h"
#include "game/soundbank/soundbank.h"

namespace rl {

namespace {

// Each channel is a hex byte divided by 255, so 0x0E (14) becomes about 0.055. The last value is
// alpha, 1 for opaque.
constexpr Color kNight{0x0E / 255.0f, 0x15 / 255.0f, 0x26 / 255.0f, 1};
constexpr Color kDawn{0xF2 / 255.0f, 0x8C / 255.0f, 0x4B / 255.0f, 1};
constexpr Color kOrange{0xFF / 255.0f, 0x8A / 255.0f, 0x1F / 255.0f, 1};
constexpr Color kOrangeDeep{0xF2 / 255.0f, 0x6A / 255.0f, 0x00 / 255.0f, 1};
constexpr Color kSlate{0x4A / 255.0f, 0x5B / 255.0f, 0x7A / 255.0f, 1};

// The image belongs to the new child object. Callers get a reference only to set its colours or to
// wire it into another component, so it must not be used once that object is destroyed.
ui::Image& FullScreen(GameObject& parent, const std::string& name) {
  GameObject& go = ui::CreateUiObject(parent, name);
  ui::RectOf(go).StretchToParent();
  return *go.AddComponent<ui::Image>();
}

// The boot's and the loader's ranges: tall hills with a busy skyline.
constexpr ui::RidgeShape kRidge{.steps = 48, .base = 0.62f, .amplitude = 0.22f, .frequency = 7.1f,
                                .detail = 0.12f, .detailFrequency = 17.3f, .detailSeedScale = 2.3f,
                                .low = 0.15f, .high = 1};

// All ridges share the kRidge profile, so layers differ only in height, seed and colours. Give
// each layer of a screen its own seed, or their skylines will have the same outline.
void Ridge(GameObject& parent, const std::string& name, float height, float seed, Color top,
           Color bottom) {
  ui::CreateBottomRidge(parent, name, height, kRidge, seed, top, bottom);
}

// The objects are made through World, so the scene argument is not needed. The fields are set
// after AddComponent has returned, so a component's Awake must not rely on them; SoundManager
// reads its lists later, when a scene has loaded.
void BuildServices(Scene&) {
  auto& world = World::Get();
  // The overlay is its own canvas, drawn above everything and catching every touch while up.
  ui::Canvas& overlay = ui::CreateCanvas("LoaderCanvas", 10000);
  ui::Image& fade = FullScreen(*overlay.gameObject(), "Fade");
  fade.color = kNight;
  auto* loader = world.CreateObject("SceneLoader")->AddComponent<SceneLoader>();
  // The same constant names the loader scene in RegisterShellScenes; the two must stay equal for
  // the loader to find it.
  loader->_levelLoaderName = scenes::kLoader;
  loader->_transitionTime = 0.35f;
  loader->_loaderCanvas = overlay.gameObject();
  loader->_loaderSprite = &fade;

  auto* sound = world.CreateObject("SoundManager")->AddComponent<SoundManager>();
  sound->_buttonClickSound = soundbank::Click();
  // The level screen and the garage share the menu track: it runs on between the two.
  sound->_menuScenesList = {scenes::kLevelMenu, scenes::kGarageMenu};
  // The splash shows at once; the menu's songs are made behind it. The levels' wait for the
  // garage, the screen before every run (see the scene registry).
  soundbank::RenderSongsAhead(soundbank::SongGroup::Menu);
  sound->_menuMusicLoader = [] { return soundbank::ReadySongs(soundbank::SongGroup::Menu); };
  // SoundManager compares these names with the loaded scene's name as whole strings, so a scene
  // missing from both lists leaves the music as it is.
  sound->_levelsScenesList = scenes::LevelScenes();
  sound->_levelsMusicLoader = [] { return soundbank::ReadySongs(soundbank::SongGroup::Levels); };
  // The slicer sits on the sound manager's object, which SoundManager::Awake keeps across scene
  // loads, so song making goes on while scenes change.
  sound->gameObject()->AddComponent<SongSlicer>();

  world.CreateObject("AppStat")->AddComponent<AppStat>();
}

// The picture is created from back to front: sky, sun, ridges, title. The ridges get lower as they
// come nearer (520, 400, 280) and also darker, which gives the depth.
void BuildSplash() {
  ui::Canvas& canvas = ui::CreateCanvas("SplashCanvas", 0);
  GameObject& root = *canvas.gameObject();
  ui::Image& sky = FullScreen(root, "Sky");
  sky.gradient = true;
  sky.gradientTop = kNight;
  sky.gradientBottom = kDawn;
  GameObject& sunGo = ui::CreateUiObject(root, "Sun", {0.5f, 0}, {260, 300}, {300, 300});
  auto* sun = sunGo.AddComponent<ui::Image>();
  sun->shape = ui::ImageShape::Circle;
  sun->gradient = true;
  sun->gradientTop = Color(1.0f, 0.86f, 0.55f, 1);
  sun->gradientBottom = kOrange;
  Ridge(root, "FarRidge", 520, 0.7f, Color(0.33f, 0.27f, 0.42f, 1), Color(0.22f, 0.19f, 0.33f, 1));
  Ridge(root, "MidRidge", 400, 2.4f, Color(0.20f, 0.17f, 0.30f, 1), Color(0.13f, 0.12f, 0.22f, 1));
  Ridge(root, "NearRidge", 280, 4.1f, Color(0.10f, 0.10f, 0.18f, 1), Color(0.06f, 0.07f, 0.12f, 1));

  GameObject& titleGo = ui::CreateUiObject(root, "Title", {0.5f, 0.5f}, {0, 230}, {1400, 240});
  auto* title = titleGo.AddComponent<ui::Label>();
  title->text = "Ridgeline";
  title->bold = true;
  title->fontSize = 190;
  title->color = Color(1, 0.97f, 0.92f, 1);
  title->outlineWidth = 3;
  title->outlineColor = Color(0.08f, 0.06f, 0.12f, 1);
  title->shadowOffset = {0, -8};
  title->shadowColor = Color(0, 0, 0, 0.45f);
  GameObject& barGo = ui::CreateUiObject(root, "Underline", {0.5f, 0.5f}, {0, 95}, {520, 14});
  auto* bar = barGo.AddComponent<ui::Image>();
  bar->shape = ui::ImageShape::RoundedRect;
  // Half the bar's height of 14, so both ends are full half circles.
  bar->cornerRadius = 7;
  bar->gradient = true;
  bar->gradientTop = kOrange;
  bar->gradientBottom = kOrangeDeep;
}

}  // namespace

// The objects made here come in a deliberate order: the reset precedes whatever might read stored
// values, and the services come before the splash. StartGameController and Apploader share the one
// "Boot" object.
void BuildBootScene(Scene& scene) {
  auto& world = World::Get();
  // First of all, so that nothing has read a value the wipe takes away.
  world.CreateObject("ResetGame")->AddComponent<ResetGame>()->Reset = TakeResetRequest();
  GameObject* boot = world.CreateObject("Boot");
  boot->AddComponent<StartGameController>()->TargetFps = 60;
  auto* apploader = boot->AddComponent<Apploader>();
  // The level screen is the last (and only) scene of the boot: the first screen after the splash.
  apploader->_scenesToLoad = {scenes::kLevelMenu};
  // The services outlive the boot scene, so a second boot finds them still there. The scene loader
  // stands for the whole set: without this check another overlay, sound manager and AppStat would
  // be added beside the first ones.
  if (!SceneLoader::Exists()) BuildServices(scene);
  BuildSplash();
}

// This canvas has order 0, like the splash, so the services' overlay at 10000 can still cover it
// during a fade.
void BuildLoaderScene(Scene&) {
  ui::Canvas& canvas = ui::CreateCanvas("LoaderSceneCanvas", 0);
  GameObject& root = *canvas.gameObject();
  ui::Image& bg = FullScreen(root, "Background");
  bg.gradient = true;
  bg.gradientTop = kNight;
  bg.gradientBottom = Color(0.12f, 0.16f, 0.27f, 1);
  Ridge(root, "Ridge", 260, 1.3f, Color(0.15f, 0.19f, 0.30f, 1), Color(0.10f, 0.13f, 0.22f, 1));

  GameObject& label = ui::CreateUiObject(root, "Loading", {0.5f, 0.5f}, {0, 90}, {1000, 100});
  auto* text = label.AddComponent<ui::Label>();
  // The text is looked up once, while the scene is built, so it is in the language current at that
  // moment and does not follow a later change.
  text->text = Localization::Get().Text("LoaderLoading");
  text->bold = true;
  text->fontSize = 64;
  text->color = Color(0.96f, 0.97f, 1.0f, 1);

  GameObject& track = ui::CreateUiObject(root, "Track", {0.5f, 0.5f}, {0, -40}, {900, 44});
  auto* trackImg = track.AddComponent<ui::Image>();
  trackImg->shape = ui::ImageShape::RoundedRect;
  trackImg->cornerRadius = 22;
  trackImg->color = kSlate.Scaled(0.7f);
  trackImg->outlineWidth = 3;
  trackImg->outlineColor = Color(0.2f, 0.28f, 0.43f, 1);
  GameObject& fillGo = ui::CreateUiObject(track, "Fill");
  // The insets leave 6 units of track visible on each side: the fill is 44 - 12 = 32 high, and its
  // corner radius of 16 is half of that, matching the track's 22 for 44.
  ui::RectOf(fillGo).SetInsets(6, 6, 6, 6);
  auto* fill = fillGo.AddComponent<ui::Image>();
  fill->shape = ui::ImageShape::RoundedRect;
  fill->cornerRadius = 16;
  fill->gradient = true;
  fill->gradientTop = kOrange;
  fill->gradientBottom = kOrangeDeep;
  fill->fillMethod = ui::FillMethod::Horizontal;
  // Starts empty. The bar grows through fillAmount and not by resizing the object, so the insets
  // stay as set.
  fill->fillAmount = 0;
  root.AddComponent<LoaderProgressBar>()->_fill = fill;
}

// The builders are passed as functions and not called here. The parameter has the same name as the
// namespace: before "::" the language looks only for namespaces and types, so scenes::kBoot is the
// constant while scenes.Register is the manager.
void RegisterShellScenes(SceneManager& scenes) {
  scenes.Register(scenes::kBoot, BuildBootScene);
  scenes.Register(scenes::kLoader, BuildLoaderScene);
}

}  // namespace rl
