#pragma once
// The level screen's live backdrop: behind the carousel, the focused level as a run shows it
// (its sky, parallax layers and terrain) with the player's chosen car driven by the autopilot's
// policy. It follows the gameplay context's selected level, which the carousel sets whenever
// the focus moves, and changes level with a short cross-fade through the new level's picture.
//
// It is a show, not a run: no run controller, no live pickups, no pedals, no sound, and the
// program's run state is left alone; the car drives on a throttle of its own. So it pays no
// coins, reaches no best distance, writes nothing to the save and logs no analytics. The coins
// and canisters it passes vanish as in a run, and a canister fills its tank, so the show goes
// on over the level rather than ending at the first stretch a tank allows. When its
// run would end (a dry tank, the roof, stuck, the finish) it starts again, quietly, behind the
// same cross-fade. The carousel stays readable over it because the live level is dimmed, and
// a locked level shows live too, dimmed further: the player sees what the price buys, and the
// deeper dim matches the card's locked tint. The dim is a tint of the world's own colours (and
// of the cross-fade's picture), not a layer over the screen: a translucent full-screen layer
// costs the software fill more than the whole live level.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/run/autopilot.h"

namespace rl {

class Camera;
class CarController;
class GameObject;
class ParticleEmitter;
class Scene;
class ShapeRenderer;
class GroundRenderer;
class TerrainController;
namespace ui {
class Image;
class RawImage;
}  // namespace ui

class LevelBackdrop : public ComponentT<LevelBackdrop> {
 public:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // --- set by the builder ------------------------------------------------------------
  Ref<Camera> _camera;
  Ref<ui::Image> _veil;          // the cross-fade's dip when a level has no picture
  Ref<ui::RawImage> _fade;       // the picture the cross-fade passes through
  Ref<GameObject> _staticBackdrop;  // the screen's drawn backdrop, shown while no level is live
  float _viewHalfHeight = 6.2f;  // metres from the view's centre to its top
  Vec2 _carOnScreen{0.69f, 0.25f};  // where the car is held, 0..1 of the screen from bottom-left
  float _fadeSeconds = 0.18f;    // each half of the cross-fade
  float _dim = 0.38f;            // share of the way to the menus' night navy
  float _lockedDim = 0.6f;
  float _emptyTankSeconds = 3;   // as a run allows
  float _stuckSeconds = 6;       // without a new metre
  AutopilotPolicy _policy;

  // --- read-only views for tests and tools ------------------------------------------
  const std::string& levelId() const { return _levelId; }  // live now; "" while none
  const std::string& carId() const { return _carId; }
  CarController* car() const { return _car; }
  int restarts() const { return _restarts; }
  float fadeAlpha() const { return _fadeAlpha; }
  // The colour every colour of the live level is multiplied by now.
  Color tint() const { return _tint; }

 private:
  enum class Phase { Live, FadingOut, FadingIn };

  std::string WantedLevel() const;
  std::string WantedCar() const;
  // Builds the level's world and a car at its start; false (logged once) when it cannot.
  bool Show(const std::string& levelId);
  void TakeDown();
  bool RunIsOver();
  void Follow(bool snap);
  void ShowPicture(const std::string& levelId);
  // Takes the coins and canisters the car reaches: they vanish, a canister fills the tank.
  void TakePickups();
  // Dims the live level for the lock state of its level (only when that changed).
  void ApplyTint(bool force);

  Phase _phase = Phase::Live;
  float _fadeAlpha = 0;
  std::string _levelId, _carId, _pending, _failed;
  bool _restartPending = false;
  int _restarts = 0;
  Ref<CarController> _car;
  Ref<TerrainController> _streamer;
  Ref<GameObject> _background;
  std::vector<Ref<GameObject>> _objects;  // everything the live level is made of
  struct Pickup {
    Ref<GameObject> object;
    Vec2 at;
    bool fuel = false;
  };
  std::vector<Pickup> _pickups;  // left to right
  size_t _nextPickup = 0;
  std::vector<Ref<ShapeRenderer>> _renderers;
  std::vector<Ref<GroundRenderer>> _grounds;
  std::vector<std::pair<Ref<ParticleEmitter>, Color>> _emitters;  // with their own colours
  Color _tint = Color::White();
  Color _skyColour = Color::White();
  float _throttle = 0;
  float _emptyFor = 0;
  float _stillFor = 0;
  int _bestDistance = 0;
  float _finishX = 0;
  float _startY = 0;
  bool _upsideDown = false;
  Transient<EventToken> _upsideToken;
};

// Adds the backdrop to the level screen's `scene`: a camera, a canvas under the screen's own
// with the veil and the cross-fade picture, and the backdrop itself. `staticBackdrop` is the
// screen's drawn background, hidden while a level is live (null: none).
LevelBackdrop& BuildLevelBackdrop(Scene& scene, GameObject* staticBackdrop);

}  // namespace rl
