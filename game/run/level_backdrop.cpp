/*
 * Plays a level as a moving picture behind the menus, with a policy instead of a player on the
 * pedals. Update watches which level is selected and whether the run has ended; either one starts
 * a fade out, and at full cover the old level is taken down, the next is built, and the fade runs
 * back in. FixedUpdate turns the policy's choice into throttle, while LateUpdate places the
 * camera, the background and the terrain streaming around the car. A level that cannot be built
 * leaves the static backdrop showing and is remembered, so it is not tried again every frame.
 */
#include "game/run/level_backdrop.h"

#include <algorithm>
#include <exception>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/run/background_art.h"
#include "game/run/ground_renderer.h"
#include "game/run/level_data.h"
#include "game/run/level_scene.h"
#include "game/run/terrain_controller.h"
#include "game/run/terrain_generator.h"
#include "game/session/gameplay_context.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_factory.h"
#include "game/vehicle/engine_upgrade_controller.h"

namespace rl {

namespace {

constexpr float kCarDrop = 1.3f;          // as a run drops its car onto the start
constexpr float kPedalRelease = 3;        // throttle units per second back to 0, as the pedals
constexpr float kFollowRate = 3;          // share of the height difference closed per second
constexpr const char* kPicturePath = "Objects/Levels/";
constexpr Color kVeil{0x0E / 255.0f, 0x15 / 255.0f, 0x26 / 255.0f, 1};  // the menus' night navy

}  // namespace

// Pickups and emitters hold their reference inside a struct or a pair, so those lists are walked
// by hand; the plain reference lists are passed whole.
void LevelBackdrop::RemapRefs(const RefRemapper& r) {
  r(_camera);
  r(_veil);
  r(_fade);
  r(_staticBackdrop);
  r(_car);
  r(_streamer);
  r(_background);
  r(_objects);
  r(_renderers);
  r(_grounds);
  for (Pickup& p : _pickups) r(p.object);
  for (auto& [emitter, colour] : _emitters) r(emitter);
}

// The selected level, else the first one in the settings. Empty means there are no levels, and
// Start and Update then leave the backdrop as it is.
std::string LevelBackdrop::WantedLevel() const {
  if (const LevelInfo* level = GameplayContext::Instance().SelectedLevel()) return level->Id;
  const auto& levels = LevelSettings::Instance().LevelsInfo;
  return levels.empty() ? std::string() : levels.front().Id;
}

std::string LevelBackdrop::WantedCar() const {
  const CarsSettings& cars = CarsSettings::Instance();
  // A selected car counts only if the settings still know its id; otherwise the first car drives.
  // With no cars the result is empty, which Show turns into a failure.
  if (const CarInfo* car = GameplayContext::Instance().SelectedCar())
    if (cars.GetCarInfoById(car->Id)) return car->Id;
  return cars.CarsInfos.empty() ? std::string() : cars.CarsInfos.front().Id;
}

void LevelBackdrop::Start() {
  const std::string wanted = WantedLevel();
  if (!wanted.empty()) Show(wanted);
  Follow(true);
}

// Builds the level and its car, and returns whether that worked. Any previous level must already
// be gone through TakeDown: the object list is overwritten here, and the pickup, renderer and
// emitter lists are only appended to. Every failure is thrown, so the one catch block does the
// falling back.
bool LevelBackdrop::Show(const std::string& levelId) {
  Scene* scene = gameObject()->scene();
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(levelId);
  const std::string carId = WantedCar();
  try {
    if (!scene || !info || carId.empty()) throw std::runtime_error("no such level or no car to drive");
    // Loading and layout come before any object is created, so a level that fails here has put
    // nothing into the scene.
    const LevelData level = LevelData::Load(info->SceneName);
    const TerrainLayout layout = TerrainGenerator(level, static_cast<float>(info->GoldCupDistance)).Generate();
    // Held to the end of the try block, so it spans the making of the car, the world and the
    // streamer.
    auto batch = World::Get().DeferActivation();
    scene->System<PhysicsWorld>().SetGravity({0, -level.gravity});

    const Vec3 start{layout.start.x, layout.start.y + kCarDrop, 0};
    GameObject* carObject = car_factory::Instantiate(carId, scene);
    CarController* car = carObject ? carObject->GetComponent<CarController>() : nullptr;
    if (!car) {
      // The car is not in _objects yet, so TakeDown would not reach it.
      if (carObject) Destroy(carObject);
      throw std::runtime_error("the car \"" + carId + "\" has no controller");
    }
    car->SetOwnThrottle(0);
    car->SetParticlesColor(level.dustColor);
    car->SetPosition(start);
    // The handler only sets a flag, which RunIsOver reads later; the level is thus never torn down
    // from inside the car's own event.
    _upsideToken->Unsubscribe();
    *_upsideToken = car->OnCarUpsideDown.Subscribe([this] { _upsideDown = true; });

    _car = car;
    _startY = start.y;
    Follow(true);  // the camera's first place, which the background starts from
    const Vec3 view = _camera ? _camera->transform().position() : start;
    LevelWorld world = BuildLevelWorld(*scene, level, layout, {view.x, view.y}, view.y, false);
    auto* streamer = world.terrain->AddComponent<TerrainController>();
    for (GameObject* chunk : world.chunks) streamer->Chunks.push_back(chunk);
    _streamer = streamer;
    _background = world.background;
    // These roots are what TakeDown destroys and what the tinted renderers and emitters are
    // gathered from, so anything else built for the level has to be listed here too.
    _objects = {world.background, world.terrain, world.finish, carObject};
    _finishX = layout.finishX;
    _skyColour = level.looks.skyBottom;
    for (GameObject* chunk : world.chunks)
      for (const auto& child : chunk->children()) {
        const std::string& name = child->name();
        // A match at position 0 is a prefix test: "Fuel2" passes, "BigFuel" does not.
        const bool fuel = name.rfind("Fuel", 0) == 0;
        if (!fuel && name.rfind("Coin", 0) != 0) continue;
        const Vec3 at = child->transform().position();
        _pickups.push_back({child.get(), {at.x, at.y}, fuel});
      }
    // TakePickups walks the list with an index that only moves forward and stops at the first
    // pickup out of reach, which needs ascending x.
    std::sort(_pickups.begin(), _pickups.end(), [](const Pickup& a, const Pickup& b) { return a.at.x < b.at.x; });
    _nextPickup = 0;
    for (const Ref<GameObject>& go : _objects) {
      for (ShapeRenderer* r : go->GetComponentsInChildren<ShapeRenderer>(true)) _renderers.emplace_back(r);
      for (GroundRenderer* r : go->GetComponentsInChildren<GroundRenderer>(true)) _grounds.emplace_back(r);
      // The untinted start colour is kept beside each emitter, because the tint is multiplied into
      // it: halving the current colour twice would leave a quarter, not a half.
      for (ParticleEmitter* e : go->GetComponentsInChildren<ParticleEmitter>(true))
        _emitters.emplace_back(e, e->startColor);
    }
  } catch (const std::exception& e) {
    // Logged once per level: the screen keeps its drawn backdrop and works as before.
    if (_failed != levelId) Log::Error("level backdrop of \"{}\": {}", levelId, e.what());
    // TakeDown empties _levelId, so without this id Update would see the wanted level as a new one
    // and fade again and again. The next level that builds clears it.
    _failed = levelId;
    TakeDown();
    if (_staticBackdrop) _staticBackdrop->SetActive(true);
    return false;
  }
  _levelId = levelId;
  _carId = carId;
  _failed.clear();
  _throttle = 0;
  _emptyFor = 0;
  _stillFor = 0;
  _bestDistance = 0;
  _upsideDown = false;
  if (_staticBackdrop) _staticBackdrop->SetActive(false);
  // Forced because the new renderers have no tint yet, even when the tint equals the last one. It
  // must follow the setting of _levelId, which decides whether the level counts as locked.
  ApplyTint(true);
  Follow(true);
  return true;
}

// Dims the level towards the night colour, more or less depending on whether it has been
// purchased. Unless forced, it does nothing while the tint is unchanged, so Update can call it
// every frame.
void LevelBackdrop::ApplyTint(bool force) {
  InventoryService* inventory = InventoryService::Instance();
  const bool locked = !_levelId.empty() && inventory && !inventory->IsLevelPurchased(_levelId);
  // An amount of 0 leaves the colours alone and 1 gives the veil's navy. At 0.5 red is scaled by
  // about 0.53 and blue by about 0.57, so the picture turns bluer as it darkens.
  const Color tint = Color::Lerp(Color::White(), kVeil, locked ? _lockedDim : _dim).WithAlpha(1);
  if (!force && tint == _tint) return;
  _tint = tint;
  auto times = [&](Color c) { return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a); };
  for (const Ref<ShapeRenderer>& r : _renderers)
    if (r) r->tint = tint;
  for (const Ref<GroundRenderer>& r : _grounds)
    if (r) r->tint = tint;
  for (const auto& [emitter, colour] : _emitters)
    if (emitter) emitter->startColor = times(colour);
  if (_camera) _camera->backgroundColor = times(_skyColour);
}

// Also clears up after a Show that failed halfway: references that are null are skipped and the
// lists may be empty. The throttle and the run's timers stay as they are until the next successful
// Show resets them.
void LevelBackdrop::TakeDown() {
  _upsideToken->Unsubscribe();
  for (const Ref<GameObject>& go : _objects)
    if (go) Destroy(go.get());
  _objects.clear();
  _renderers.clear();
  _grounds.clear();
  _emitters.clear();
  _pickups.clear();
  _nextPickup = 0;
  _car = nullptr;
  _streamer = nullptr;
  _background = nullptr;
  _levelId.clear();
  _carId.clear();
}

void LevelBackdrop::FixedUpdate() {
  CarController* car = _car;
  if (!car || !car->currentEngine()) return;
  // The signed angle from level, so a rotation of 350 degrees reaches the policy as -10.
  const float pitch = mathf::DeltaAngle(0, car->transform().rotation());
  const Rigidbody2D* body = car->rigidbody();
  const AutopilotPedal pedal = _policy.Decide(pitch, car->IsInTheAir(), body ? body->angularVelocity() : 0.0f);
  // The same response as the on-screen pedals give a player.
  const float rise = car->currentEngine()->BoostSensivity * Time::deltaTime();
  if (pedal == AutopilotPedal::Gas) {
    // Gas after braking starts from 0 instead of first winding the brake back: from -0.6 the next
    // value is one step above 0. Braking mirrors this.
    _throttle = mathf::MoveTowards(std::max(_throttle, 0.0f), 1.0f, rise);
  } else if (pedal == AutopilotPedal::Brake) {
    _throttle = mathf::MoveTowards(std::min(_throttle, 0.0f), -1.0f, rise);
  } else {
    _throttle = mathf::MoveTowards(_throttle, 0.0f, kPedalRelease * Time::deltaTime());
  }
  car->SetOwnThrottle(_throttle);
}

// Stands in for collecting by comparing positions. With the car at x = 50, pickups before 48.4 are
// passed for good, even if the car rolls back, and those up to 51.6 get the exact distance test.
void LevelBackdrop::TakePickups() {
  CarController* car = _car;
  if (!car) return;
  const Vec3 at = car->transform().position();
  constexpr float kReach = 1.6f;  // metres from the body's centre: about the car's half length
  while (_nextPickup < _pickups.size() && _pickups[_nextPickup].at.x < at.x - kReach) ++_nextPickup;
  for (size_t i = _nextPickup; i < _pickups.size() && _pickups[i].at.x <= at.x + kReach; ++i) {
    Pickup& p = _pickups[i];
    GameObject* go = p.object;
    // An inactive pickup has already been taken. The distance test also counts height, so a coin
    // high above the car stays.
    if (!go || !go->activeSelf() || (p.at - Vec2{at.x, at.y}).Length() > kReach) continue;
    go->SetActive(false);
    if (p.fuel) car->RestoreFuel();
  }
}

// Advances the timers as well as answering, so it must run at most once a frame. Update calls it
// only in the Live phase, so the timers stand still during fades.
bool LevelBackdrop::RunIsOver() {
  CarController* car = _car;
  if (!car || !car->currentEngine()) return false;
  const float dt = Time::deltaTime();
  _emptyFor = car->FuelLevel() > 0 ? 0 : _emptyFor + dt;
  // Only a new best distance counts as progress; a car rocking back and forth in a dip still runs
  // into the stuck limit.
  if (car->Distance() > _bestDistance) {
    _bestDistance = car->Distance();
    _stillFor = 0;
  } else {
    _stillFor += dt;
  }
  return _upsideDown || _emptyFor >= _emptyTankSeconds || _stillFor >= _stuckSeconds ||
         car->transform().position().x >= _finishX;
}

// Changes the texture but not the opacity, so a new choice in mid-fade swaps the picture at the
// cover already reached.
void LevelBackdrop::ShowPicture(const std::string& levelId) {
  if (!_fade) return;
  const std::string path = kPicturePath + levelId;
  try {
    _fade->texture = Textures::Load(path);
  } catch (const std::exception&) {
    _fade->texture = nullptr;  // no picture: the fade passes through the veil's colour
  }
}

void LevelBackdrop::Update() {
  // Unscaled time keeps the fade moving when the game's time is slowed or stopped. A fade of 0.5 s
  // at 0.02 s a frame takes 25 frames; a length of 0 or less completes in one.
  const float step = _fadeSeconds > 0 ? Time::unscaledDeltaTime() / _fadeSeconds : 1.0f;
  const std::string wanted = WantedLevel();
  // Comes before RunIsOver, so fuel reached in this frame is taken before the tank is checked.
  TakePickups();
  switch (_phase) {
    case Phase::Live:
      if (!wanted.empty() && wanted != _levelId && wanted != _failed) {
        _pending = wanted;
        _restartPending = false;
        ShowPicture(_pending);
        _phase = Phase::FadingOut;
      } else if (RunIsOver()) {
        _pending = _levelId;
        _restartPending = true;
        ShowPicture(_pending);
        _phase = Phase::FadingOut;
      }
      break;
    case Phase::FadingOut:
      // The focus moved on again: the fade goes to the newest level.
      if (!wanted.empty() && wanted != _pending && !(_restartPending && wanted == _levelId)) {
        _pending = wanted;
        // The fade is now a change of level, so it must not be counted as a restart.
        _restartPending = false;
        ShowPicture(_pending);
      }
      _fadeAlpha = std::min(1.0f, _fadeAlpha + step);
      if (_fadeAlpha >= 1) {
        // The swap waits for full cover, which hides both the removal and the building. If Show
        // fails, the fade in still runs and uncovers the static backdrop.
        TakeDown();
        if (Show(_pending) && _restartPending) ++_restarts;
        _restartPending = false;
        _phase = Phase::FadingIn;
      }
      break;
    case Phase::FadingIn:
      // A new choice turns the fade round from its present opacity, so the cover does not jump.
      if (!wanted.empty() && wanted != _levelId && wanted != _failed) {
        _pending = wanted;
        ShowPicture(_pending);
        _phase = Phase::FadingOut;
        break;
      }
      _fadeAlpha = std::max(0.0f, _fadeAlpha - step);
      if (_fadeAlpha <= 0) _phase = Phase::Live;
      break;
  }

  ApplyTint(false);
  if (_fade) {
    // The picture is dimmed as the live level is, so the fade shows no flash.
    _fade->color = _tint.WithAlpha(_fadeAlpha);
    _fade->gameObject()->SetActive(_fadeAlpha > 0);
    // Cover the screen with the 16:9 picture, cropped rather than stretched.
    if (_fade->texture && _fade->texture->height() > 0 && Platform::ScreenHeight() > 0) {
      const float picture = static_cast<float>(_fade->texture->width()) / static_cast<float>(_fade->texture->height());
      const float screen = static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(Platform::ScreenHeight());
      // Keeps the whole picture width on a wider screen and trims top and bottom: at 2:1 a 16:9
      // picture shows 0.889 of its height, starting at 0.056. A 4:3 screen keeps the height and
      // shows 0.75 of the width, starting at 0.125.
      if (screen >= picture) {
        const float h = picture / screen;
        _fade->uvRect = {0, (1 - h) * 0.5f, 1, h};
      } else {
        const float w = screen / picture;
        _fade->uvRect = {(1 - w) * 0.5f, 0, w, 1};
      }
    }
  }
  if (_veil) {
    // With no picture to pass through, the fade dips through the night colour instead.
    const float dip = _fade && _fade->texture ? 0.0f : _fadeAlpha;
    _veil->color = kVeil.WithAlpha(dip);
    _veil->gameObject()->SetActive(dip > 0);
  }
}

void LevelBackdrop::LateUpdate() { Follow(false); }

// Places the view so the car stands at _carOnScreen: x follows exactly, y eases. Snapping sets the
// height at once, for a new level where the camera's old height means nothing.
void LevelBackdrop::Follow(bool snap) {
  CarController* car = _car;
  Camera* camera = _camera;
  if (!car || !camera) return;
  camera->orthographicSize = _viewHalfHeight;
  const Vec3 at = car->transform().position();
  const float halfHeight = _viewHalfHeight, halfWidth = _viewHalfHeight * camera->aspect();
  // The car sits at its place on the screen; the view rides the bumps and crests more calmly
  // than the car, so the ground does not shake behind the menu.
  const float x = at.x - (_carOnScreen.x - 0.5f) * 2 * halfWidth;
  // A place of 0.5 is the middle. At 0.3 with a half height of 5 the view centre lies 2 above the
  // car, which puts the car below the middle.
  const float targetY = at.y - (_carOnScreen.y - 0.5f) * 2 * halfHeight;
  float y = camera->transform().position().y;
  if (snap) {
    y = targetY;
  } else {
    // At 0.02 s a frame this closes 6% of the gap. The cap at 1 keeps a frame longer than a third
    // of a second from overshooting.
    y += (targetY - y) * std::min(1.0f, kFollowRate * Time::deltaTime());
  }
  camera->transform().SetPosition({x, y, -10});
  if (GameObject* background = _background) {
    background->transform().SetPosition({x, y, 0});
    // The background is scaled with the view: twice the half height it was drawn for gives a scale
    // of 2, so it covers the same share of the screen.
    const float s = _viewHalfHeight / background_art::kViewHalfHeight;
    background->transform().SetLocalScale({s, s, 1});
  }
  // Streaming follows the view's centre rather than the car, which may stand well to one side of
  // it.
  if (TerrainController* streamer = _streamer) streamer->ProcessTerrain({x, y, 0});
}

// The handler captured this component, so the subscription must not outlive it.
void LevelBackdrop::OnDestroy() { _upsideToken->Unsubscribe(); }

// Makes only the camera and the two fade layers; the level itself is built later, in Start. The
// given static backdrop is hidden while a level is live and shown again when one fails to build.
LevelBackdrop& BuildLevelBackdrop(Scene& scene, GameObject* staticBackdrop) {
  GameObject* go = World::Get().CreateObject("LevelBackdrop", &scene);
  auto* backdrop = go->AddComponent<LevelBackdrop>();
  GameObject* cameraObject = go->CreateChild("BackdropCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = backdrop->_viewHalfHeight;
  backdrop->_camera = camera;

  // Under the screen's own canvas and above the world: the cross-fade's picture, and the dip
  // for a level without one.
  ui::Canvas& canvas = ui::CreateCanvas("LevelBackdropCanvas", -10, &scene);
  GameObject& fadeGo = ui::CreateUiObject(*canvas.gameObject(), "CrossFade");
  ui::RectOf(fadeGo).StretchToParent();
  auto* fade = fadeGo.AddComponent<ui::RawImage>();
  // Neither layer takes pointer hits, so the cover never blocks the menu's input, even at full
  // opacity.
  fade->raycastTarget = false;
  fade->color = Color(1, 1, 1, 0);
  fadeGo.SetActive(false);
  backdrop->_fade = fade;
  GameObject& veilGo = ui::CreateUiObject(*canvas.gameObject(), "Veil");
  ui::RectOf(veilGo).StretchToParent();
  auto* veil = veilGo.AddComponent<ui::Image>();
  veil->raycastTarget = false;
  veil->color = kVeil.WithAlpha(0);
  veilGo.SetActive(false);
  backdrop->_veil = veil;
  backdrop->_staticBackdrop = staticBackdrop;
  return *backdrop;
}

}  // namespace rl
