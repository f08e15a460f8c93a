/*
 * Turns the installed upgrade levels into joint settings, motor commands and gauge values. Init
 * picks one level per kind, ties wheels, joints and straps to it, and caches the speeds and torque
 * that ApplyMotors reads. FixedUpdate decides the direction and drives the motors; Update reads
 * the joint speeds back into engine speed, then works camera, distance and fuel. The two meet in
 * _fuelLevel: Update drains it, and an empty tank zeroes the throttle of the physics step. Init
 * has to succeed before the car can drive, and may run again when other levels are owned.
 */
#include "game/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_emitter.h"
#include "game/catalogue/inventory_service.h"
#include "game/session/camera_controller.h"
#include "game/session/run_state.h"
#include "game/session/input_controller.h"
#include "game/shell/sound_manager.h"
#include "game/vehicle/breaks_upgrade_controller.h"
#include "game/vehicle/drive_law.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "game/vehicle/wheel_upgrade_controller.h"

namespace rl {

// --- properties ----------------------------------------------------------------------------

void CarController::SetFuelLevel(float value) {
  _fuelLevel = value;
  OnFuelChanged.Invoke(value);
}

void CarController::SetMaxFuel(float value) {
  _maxFuel = value;
  OnMaxFuelChanged.Invoke(value);
}

void CarController::SetDistance(int32_t value) {
  // After 120, neither 90 nor -5 changes anything or raises the event; rolling back costs no
  // distance.
  if (value <= _distance) return;
  _distance = value;
  OnDistanceChanged.Invoke(value);
}

bool CarController::IsInTheAir() const {
  // The body's own contact decides first, then the wheel sensors. Empty sensor entries are
  // skipped, so a car without sensors counts as airborne whenever its body is off the ground.
  if (_isTouched) return false;
  for (const auto& wheel : _wheelsControllers)
    if (wheel && !wheel->IsInTheAir()) return false;
  return true;
}

void CarController::SetRpm(float target) {
  const float dt = Time::deltaTime();
  const bool hasFuel = _fuelLevel > 0;
  // The easing advances by one frame's time per call, so a second call in the same frame would
  // move the engine speed twice.
  _rpm = drive::SmoothRpm(_rpm, target, hasFuel, dt);
  if (!hasFuel) {
    if (_exhaustParticles) _exhaustParticles->rateOverTime = 0;
    // The source is muted, not stopped, so the sound returns with the first call after a refuel.
    if (_engineAudioSource) _engineAudioSource->volume = 0;
  } else {
    if (_exhaustParticles) {
      // The floor of 25 holds up to 2000 rpm: 1600 would give 20 and is raised to 25, while 6000
      // gives 75 at a start speed of 3.
      _exhaustParticles->rateOverTime = std::max(25.0f, _rpm / 80.0f);
      _exhaustParticles->startSpeed = FloatRange(_rpm / 2000.0f);
    }
    if (_engineAudioSource) {
      // With a pitch start of 0.8, 3500 rpm plays at pitch 1.3. The floating volume is then 0.7 of
      // the target, and it exceeds the target above 5600 rpm.
      _engineAudioSource->pitch = _engineSoundPitchStart + _rpm / 7000.0f;
      // Near the redline the law asks for more than full volume; a source plays at most 1.
      _engineAudioSource->volume = std::clamp(
          _floatVolumeForEngine ? _engineTargetVolume * (_rpm / 7000.0f + 0.2f) : _engineTargetVolume,
          0.0f, 1.0f);
    }
  }
  OnRpmChanged.Invoke(_rpm);
}

// --- set-up --------------------------------------------------------------------------------

template <class T>
T* CarController::GetInstalledUpgrade(const std::vector<Ref<T>>& upgrades) {
  // The first entry is the base level and the fallback for a player who owns nothing, so it has to
  // exist even when later levels do.
  if (upgrades.empty() || !upgrades.front()) {
    Log::Error("Car \"{}\": no {} level to install", Id, UpgradeTypeName(T::kUpgradeType));
    return nullptr;
  }
  T* candidate = upgrades.front();
  InventoryService* inventory = InventoryService::Instance();
  // There is no early exit, so the last owned level in list order wins: owning the second and
  // fourth installs the fourth. Without an inventory the base level stays.
  for (const auto& upgrade : upgrades)
    if (upgrade && inventory && inventory->IsUpgradePurchased(Id, upgrade->Id()))
      candidate = upgrade;
  // The others are hidden before the chosen one is shown, so a change of level does not show two
  // at once.
  for (const auto& upgrade : upgrades)
    if (upgrade && upgrade.get() != candidate) upgrade->Disable();
  candidate->Enable();
  candidate->Init();
  return candidate;
}

void CarController::Init() {
  _rigidbody = GetComponent<Rigidbody2D>();
  if (!_rigidbody) {
    Log::Error("Car \"{}\": the body has no rigid body", Id);
    return;
  }
  _rigidbody->SetCenterOfMass(CenterOfMass);

  _currentEngine = GetInstalledUpgrade(_engineUpgrades);
  if (!_currentEngine) return;
  // Scaled by the base engine, not the installed one, so an upgrade does not change what a given
  // wheel speed reads: a base MaxWheelRPM of 1000 gives 0.5 for every level. The null check above
  // also covers front(), since a missing base level returns null.
  _tachometerMultiplier = 500.0f / _engineUpgrades.front()->MaxWheelRPM;
  _currentTransmission = GetInstalledUpgrade(_transmissionUpgrades);
  _currentSuspension = GetInstalledUpgrade(_suspensionUpgrades);
  _currentBreaks = GetInstalledUpgrade(_breaksUpgrades);
  _currentFuel = GetInstalledUpgrade(_fuelUpgrades);
  _currentWheels = GetInstalledUpgrade(_wheelsUpgrades);
  // The five calls above all run before this test, so each missing kind gets its own log line in
  // one attempt.
  if (!_currentTransmission || !_currentSuspension || !_currentBreaks || !_currentFuel ||
      !_currentWheels)
    return;

  // Templates are checked when they load; a car put together by hand that breaks the
  // per-wheel invariants stops here, loudly, instead of reading past a list.
  const size_t wheels = _wheelsJoints.size();
  if (_wheelsDistanceJoints.size() < wheels || _wheelsParticles.size() < wheels ||
      _currentWheels->Wheels.size() < wheels ||
      _currentSuspension->SuspensionItems.size() < wheels) {
    Log::Error("Car \"{}\": fewer per-wheel entries than its {} wheel joints", Id, wheels);
    return;
  }

  // A set-up again (the garage's after a purchase) lists the driven wheels afresh: the ones
  // of the last set-up may be undriven now, and kept they would count twice in the revs.
  _wheelsControllers.clear();
  _activeWheelsJoints.clear();
  for (size_t i = 0; i < wheels; ++i) {
    Rigidbody2D* wheelBody = _currentWheels->GetWheelByIndex(i);
    WheelJoint2D* joint = _wheelsJoints[i];
    if (!wheelBody || !joint) {
      Log::Error("Car \"{}\": wheel {} has no rigid body or no joint", Id, i);
      return;
    }
    // On a repeated set-up this moves the joint from the old wheel set to the installed one. The
    // strap has to follow to the same wheel, or it would hold the car to a hidden one.
    joint->SetConnectedBody(wheelBody);
    if (DistanceJoint2D* strap = _wheelsDistanceJoints[i]) strap->SetConnectedBody(wheelBody);

    auto* sensor = wheelBody->GetComponent<WheelController>();
    // Pushed even when null, so that index i stays wheel i; the loop below pairs sensors and
    // suspension items by that index.
    _wheelsControllers.push_back(sensor);
    if (sensor) sensor->SetParticleSystem(_wheelsParticles[i]);

    const SuspensionItem& item = _currentSuspension->SuspensionItems[i];
    // Only the height belongs to the suspension level; x keeps the wheel position the joint was
    // built with.
    joint->SetAnchor({joint->anchor().x, item.AnchorY});
    JointSuspension2D spring = joint->suspension();
    spring.dampingRatio = item.DampingRatio;
    spring.frequency = item.Frequency;
    spring.angle = 90;
    joint->SetSuspension(spring);

    // Wheels without a share of the torque are left out, so a free-rolling wheel adds neither
    // speed nor count to the revs in Update.
    if (_currentTransmission->GetRatioByIndex(i) > 0) _activeWheelsJoints.push_back(joint);
  }
  for (size_t i = 0; i < _wheelsControllers.size(); ++i)
    if (_wheelsControllers[i])
      _wheelsControllers[i]->SetSuspensionItem(_currentSuspension->GetSuspensionByIndex(i));

  _currentForwardMaxSpeed = _currentEngine->AngleMaxSpeedForward();
  _currentReverseMaxSpeed = _currentEngine->AngleMaxSpeedReverse();
  // Multipliers of 1.2 and 1.5 on an engine torque of 100 give 180. The product is cached, so
  // changed level values take effect only with another Init.
  _engineResultTorque = _currentWheels->EngineTorqueMultiplier * _currentEngine->MaxTorque *
                        _currentTransmission->TorqueMultiplier;
  _rpm = drive::kIdleRpm;
  // The tank starts full. Listeners hear the level before the maximum, so on a first set-up
  // MaxFuel() is still 0 while OnFuelChanged runs.
  SetFuelLevel(_currentFuel->Capacity);
  SetMaxFuel(_currentFuel->Capacity);
  // The sensitivity is one static value, so among cars that use the pedals the one set up last
  // decides it.
  if (!_selfDriven) InputController::Sensivity = _currentEngine->BoostSensivity;
}

bool CarController::Playing() const { return _selfDriven || RunState::State == GameplayState::Play; }

float CarController::Throttle() const { return _selfDriven ? _ownThrottle : InputController::Horizontal; }

// --- operations ----------------------------------------------------------------------------

void CarController::SetPosition(Vec3 position) {
  transform().SetPosition(position);
  // This is the origin from which Update measures distance. SetTestMode moves the car without
  // touching it.
  _startPosition = position.x;
}

void CarController::SetCamera(CameraController* targetCamera) { _targetCamera = targetCamera; }

void CarController::SetTestMode(Vec3 carTestPosition) { transform().SetPosition(carTestPosition); }

void CarController::SetGarageMode() {
  if (_driver) _driver->SetActive(false);
  if (_exhaustParticles) _exhaustParticles->gameObject()->SetActive(false);
  for (const auto& dust : _wheelsParticles)
    if (dust) dust->gameObject()->SetActive(false);
}

void CarController::SetParticlesColor(Color particlesColor) {
  for (const auto& dust : _wheelsParticles)
    if (dust) dust->startColor = particlesColor;
}

void CarController::RestoreFuel() {
  // Before Init has installed a tank there is no capacity to restore, and the call does nothing.
  if (_currentFuel) SetFuelLevel(_currentFuel->Capacity);
}

void CarController::InitSoundEffects() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  // Read once here, so a later change of the effects volume does not reach the engine without
  // another call.
  _engineTargetVolume = sound->SfxVolume();
  _engineAudioSource = sound->CreateCustomSource(kEngineSourceId);
  if (_engineAudioSource) {
    _engineAudioSource->volume = _engineTargetVolume;
    _engineAudioSource->loop = true;
    _engineAudioSource->clip = _engineAudioClip;
    _engineAudioSource->Play();
  }
  // The old subscription goes first, so a repeated call leaves just one. The callback holds a bare
  // this pointer, which is why OnDestroy has to unsubscribe too.
  _pausedToken->Unsubscribe();
  *_pausedToken = RunState::OnGamePaused.Subscribe([this](bool paused) { OnGamePaused(paused); });
}

void CarController::OnGamePaused(bool isPaused) {
  if (!_engineAudioSource) return;
  if (isPaused)
    _engineAudioSource->Stop();
  else
    _engineAudioSource->Play();
}

// --- per frame and per step ----------------------------------------------------------------

void CarController::Start() { Init(); }

void CarController::Update() {
  for (const auto& wheel : _wheelsControllers)
    if (wheel) wheel->UpdateSuspenion();
  if (!_targetCamera && !_selfDriven) return;

  float sum = 0;
  int driven = 0;
  for (const auto& joint : _activeWheelsJoints) {
    if (!joint) continue;
    // Magnitudes are summed so that reversing revs the engine like driving forward: two wheels at
    // 600 and -600 give 1200 over 2, not 0.
    sum += std::fabs(joint->jointSpeed());
    ++driven;
  }
  // Comes before the Playing check, so smoke and sound still follow the throttle outside play,
  // while camera, distance and fuel stand still.
  SetRpm(drive::RpmTarget(Throttle(), sum, driven, _tachometerMultiplier));

  if (!Playing()) return;

  const Vec3 position = transform().position();
  if (_targetCamera) _targetCamera->SetSettings(position, _rigidbody ? _rigidbody->velocity().Length() : 0.0f);

  // Truncation toward zero; a car flung absurdly far must not overflow the integer.
  const double travelled = std::clamp(static_cast<double>(position.x) - _startPosition,
                                      static_cast<double>(std::numeric_limits<int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<int32_t>::max()));
  // 12.9 units become 12, and -0.5 becomes 0. SetDistance then drops whatever is not a new best.
  SetDistance(static_cast<int32_t>(travelled));

  const float consumption = _currentEngine ? _currentEngine->FuelConsumption : 0.0f;
  // Consumption is per second and independent of the throttle: at 2 per second, a frame of 0.02 s
  // burns 0.04 even when coasting.
  SetFuelLevel(std::max(0.0f, mathf::MoveTowards(_fuelLevel, 0.0f, consumption * Time::deltaTime())));
}

void CarController::FixedUpdate() {
  if (!_selfDriven && RunState::State == GameplayState::Finised) {
    // A joint keeps its last motor settings between steps, so a plain return would leave the car
    // driving on after the finish.
    ApplyMotors(0);
    return;
  }
  if (!Playing() || !_rigidbody) return;

  // A dry tank acts like a released pedal, which also takes away the turning torque in the air.
  const float t = _fuelLevel > 0 ? Throttle() : 0.0f;
  const Vec2 v = _rigidbody->velocity();
  // The previous decision is an input to the new one, and ApplyMotors reads the result, so this
  // has to run first.
  _isReversing = drive::ReverseDecision(_isReversing, t, v.Length(), v.x, _reverseSpeedTreshold);
  ApplyMotors(t);
}

void CarController::ApplyMotors(float throttle) {
  if (!_currentEngine || !_currentTransmission || !_currentBreaks) return;
  const drive::DriveValues values{_currentForwardMaxSpeed, _currentReverseMaxSpeed,
                                  _engineResultTorque, _currentBreaks->BreakTorque};
  for (size_t i = 0; i < _wheelsJoints.size(); ++i) {
    WheelJoint2D* joint = _wheelsJoints[i];
    if (!joint) continue;
    // The law works from the motor's present state, so it is read back for each joint. The loop
    // covers undriven wheels too, since they also take part in braking.
    const JointMotor2D m = joint->motor();
    const drive::MotorSettings next = drive::MotorLaw(
        {m.motorSpeed, m.maxMotorTorque, joint->useMotor()}, throttle, _isReversing,
        _currentTransmission->GetRatioByIndex(i), values);
    joint->SetMotor({next.motorSpeed, next.maxMotorTorque});
    joint->SetUseMotor(next.useMotor);
  }
  // The torque grows with the mass: the same pedal gives a body of mass 2 twice the torque of a
  // body of mass 1.
  if (throttle != 0 && _rigidbody && IsInTheAir())
    _rigidbody->AddTorque(_rigidbody->mass() * throttle * drive::kAirTorquePerMass);
}

void CarController::OnDestroy() {
  _pausedToken->Unsubscribe();
  // Only a car that asked for a voice has one to give back; the garage's cars never did.
  if (_engineAudioSource)
    if (SoundManager* sound = SoundManager::Instance()) sound->RemoveCustomSource(kEngineSourceId);
}

void CarController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kGroundTag)) return;
  // Only the change from clear to touching is recorded; further ground contacts while the flag is
  // set leave the stored hit alone.
  if (!_isTouched) RecordGroundHit(_bodyHit, collision);
  _isTouched = true;
}

void CarController::OnCollisionExit2D(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(kGroundTag)) _isTouched = false;
}

void CarController::RemapRefs(const RefRemapper& r) {
  r(_activeWheelsJoints);
  r(_wheelsJoints);
  r(_wheelsControllers);
  r(_wheelsDistanceJoints);
  r(_wheelsParticles);
  r(_exhaustParticles);
  r(_engineUpgrades);
  r(_transmissionUpgrades);
  r(_suspensionUpgrades);
  r(_wheelsUpgrades);
  r(_breaksUpgrades);
  r(_fuelUpgrades);
  r(_driver);
  r(_rigidbody);
  r(_currentEngine);
  r(_currentTransmission);
  r(_currentSuspension);
  r(_currentWheels);
  r(_currentBreaks);
  r(_currentFuel);
  r(_targetCamera);
}

}  // namespace rl
