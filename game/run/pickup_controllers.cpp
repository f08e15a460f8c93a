/*
 * Answers the physics triggers of coins and canisters. A pickup counts once, while the run is in
 * play: the handler marks it used, gives its reward, plays its clip and hands the object to a
 * shared half-second rise and fade. The object stays active during that rise, so the used flag is
 * what stops a second contact from paying again.
 */
#include "game/run/pickup_controllers.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/shape_renderer.h"
#include "game/run/gameplay_controller.h"
#include "game/shell/sound_manager.h"
#include "game/vehicle/car_controller.h"

namespace rl {

namespace {

// Up one unit and transparent in half a second, then `done` when the rise ends.
void FloatAway(GameObject* go, std::function<void()> done) {
  Transform* t = &go->transform();
  const Vec3 from = t->position();
  Tweens::To(
      go, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); },
      Vec3{from.x, from.y + 1, from.z}, 0.5f)
      .OnComplete(std::move(done));
  for (ShapeRenderer* look : go->GetComponentsInChildren<ShapeRenderer>()) {
    // A weak handle, tested at each use, because the renderer can go before its fade ends.
    Ref<ShapeRenderer> ref = look;
    Tweens::To(
        look, [ref] { return ref ? ref->tint.a : 0.0f; },
        [ref](float a) {
          if (ref) ref->tint.a = a;
        },
        0.0f, 0.5f);
  }
}

void PlayPick(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(clip);
}

}  // namespace

void CoinController::OnTriggerEnter2D(Collider2D&) {
  if (GameplayController::State != GameplayState::Play || _used) return;
  // Set before the event goes out, so a contact raised while listeners run finds the coin already
  // taken.
  _used = true;
  OnCoinPicked.Invoke(_nominal);
  PlayPick(_pickSound);
  Ref<GameObject> self = gameObject();
  FloatAway(gameObject(), [self] {
    if (self) self->SetActive(false);
  });
}

void FuelTankController::OnTriggerEnter2D(Collider2D& other) {
  if (GameplayController::State != GameplayState::Play || _used) return;
  GameObject* go = other.gameObject();
  // Anything but the car leaves the canister unused, so it is still there when the car comes.
  if (!go || !go->CompareTag("Car")) return;
  CarController* car = go->GetComponentInParent<CarController>();
  if (!car) return;
  car->RestoreFuel();
  _used = true;
  PlayPick(_pickSound);
  Ref<GameObject> self = gameObject();
  FloatAway(gameObject(), [self] {
    if (!self) return;
    self->SetActive(false);
    Destroy(self.get());
  });
}

}  // namespace rl
