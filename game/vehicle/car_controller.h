#pragma once
// The component on the body of every car. It owns the car's run state (fuel, best distance,
// engine speed), installs the owned upgrade levels onto the joints and wheels, drives the
// wheel motors from the shared throttle every physics step, moves the follow camera and tells
// its listeners through five events.
//
// Three settings share it: a run (the run controller hands it a follow camera; only then are
// engine speed, distance, fuel and camera worked), the garage showcase (no camera: only the
// struts follow their wheels, and the motors stay idle because the run state is Menu), and the
// terrain's test start (SetTestMode).
//
// The drive itself (motor law, reverse decision, rev counter) is plain arithmetic in
// drive_law.h; this class feeds it and applies the results.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/vehicle/ground_hit.h"

namespace rl {

class AudioClip;
class AudioSource;
class CameraController;
class DistanceJoint2D;
class GameObject;
class ParticleEmitter;
class Rigidbody2D;
class WheelJoint2D;
class WheelController;
class EngineUpgradeController;
class TransmissionUpgradeController;
class SuspensionUpgradeController;
class WheelUpgradeController;
class BreaksUpgradeController;
class FuelUpgradeController;
class BaseUpgradeController;

class CarController : public ComponentT<CarController> {
 public:
  static constexpr const char* kGroundTag = "Ground";
  static constexpr const char* kEngineSourceId = "car_engine";

  // --- properties ----------------------------------------------------------------------
  float FuelLevel() const { return _fuelLevel; }
  // Raises OnFuelChanged on every write, also with an unchanged value.
  void SetFuelLevel(float value);
  float MaxFuel() const { return _maxFuel; }
  void SetMaxFuel(float value);
  int32_t Distance() const { return _distance; }
  // Keeps the best: a value not above the stored one is ignored.
  void SetDistance(int32_t value);
  float Rpm() const { return _rpm; }
  // Eases the engine speed toward `target` and shapes smoke and sound from it.
  void SetRpm(float target);
  bool IsInTheAir() const;

  // --- operations ----------------------------------------------------------------------
  void Init();
  void SetPosition(Vec3 position);
  void SetGarageMode();
  void SetParticlesColor(Color particlesColor);
  void InitSoundEffects();
  void SetCamera(CameraController* targetCamera);
  void RestoreFuel();
  void SetTestMode(Vec3 carTestPosition);
  void SetUpsideDown() { OnCarUpsideDown.Invoke(); }
  // A car that drives itself apart from any run (the level screen's live backdrop): it counts
  // as playing whatever the program's run state is, takes this throttle instead of the shared
  // pedals' and leaves the pedals' sensitivity to the run's car. Set before its first frame.
  void SetOwnThrottle(float throttle) {
    _selfDriven = true;
    _ownThrottle = throttle;
  }
  bool selfDriven() const { return _selfDriven; }
  void OnGamePaused(bool isPaused);

  // Read-only views for the HUD, tools and tests.
  bool isReversing() const { return _isReversing; }
  bool isTouched() const { return _isTouched; }
  // The last time the body itself came down on the ground.
  const GroundHit& bodyHit() const { return _bodyHit; }
  float engineResultTorque() const { return _engineResultTorque; }
  float tachometerMultiplier() const { return _tachometerMultiplier; }
  float currentForwardMaxSpeed() const { return _currentForwardMaxSpeed; }
  float currentReverseMaxSpeed() const { return _currentReverseMaxSpeed; }
  float startPosition() const { return _startPosition; }
  const std::vector<Ref<WheelJoint2D>>& activeWheelsJoints() const { return _activeWheelsJoints; }
  const std::vector<Ref<WheelController>>& wheelsControllers() const { return _wheelsControllers; }
  Rigidbody2D* rigidbody() const { return _rigidbody; }
  EngineUpgradeController* currentEngine() const { return _currentEngine; }
  TransmissionUpgradeController* currentTransmission() const { return _currentTransmission; }
  SuspensionUpgradeController* currentSuspension() const { return _currentSuspension; }
  WheelUpgradeController* currentWheels() const { return _currentWheels; }
  BreaksUpgradeController* currentBreaks() const { return _currentBreaks; }
  FuelUpgradeController* currentFuel() const { return _currentFuel; }
  AudioSource* engineAudioSource() const { return _engineAudioSource; }

  // --- lifecycle -----------------------------------------------------------------------
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void RemapRefs(const RefRemapper& r) override;

  // --- events --------------------------------------------------------------------------
  Event<float> OnFuelChanged;
  Event<int32_t> OnDistanceChanged;
  Event<float> OnMaxFuelChanged;
  Event<float> OnRpmChanged;
  Event<> OnCarUpsideDown;

  // --- fields (template values are written by the car factory only) --------------------
  std::string Id;
  float _fuelLevel = 0;
  int32_t _distance = 0;
  float _startPosition = 0;
  float _maxFuel = 0;
  std::vector<Ref<WheelJoint2D>> _activeWheelsJoints;
  std::vector<Ref<WheelJoint2D>> _wheelsJoints;
  std::vector<Ref<WheelController>> _wheelsControllers;
  std::vector<Ref<DistanceJoint2D>> _wheelsDistanceJoints;
  Vec2 CenterOfMass{};
  std::vector<Ref<ParticleEmitter>> _wheelsParticles;
  Ref<ParticleEmitter> _exhaustParticles;
  std::vector<Ref<EngineUpgradeController>> _engineUpgrades;
  std::vector<Ref<TransmissionUpgradeController>> _transmissionUpgrades;
  std::vector<Ref<SuspensionUpgradeController>> _suspensionUpgrades;
  std::vector<Ref<WheelUpgradeController>> _wheelsUpgrades;
  std::vector<Ref<BreaksUpgradeController>> _breaksUpgrades;
  std::vector<Ref<FuelUpgradeController>> _fuelUpgrades;
  Ref<GameObject> _driver;
  Ref<Rigidbody2D> _rigidbody;
  Ref<EngineUpgradeController> _currentEngine;
  Ref<TransmissionUpgradeController> _currentTransmission;
  Ref<SuspensionUpgradeController> _currentSuspension;
  Ref<WheelUpgradeController> _currentWheels;
  Ref<BreaksUpgradeController> _currentBreaks;
  Ref<FuelUpgradeController> _currentFuel;
  float _reverseSpeedTreshold = 1;
  bool _isReversing = false;
  Ref<CameraController> _targetCamera;
  float _rpm = 0;
  float _currentForwardMaxSpeed = 0;
  float _currentReverseMaxSpeed = 0;
  bool _isTouched = false;
  float _tachometerMultiplier = 1;
  float _engineTargetVolume = 0;
  std::shared_ptr<AudioClip> _engineAudioClip;
  float _engineSoundPitchStart = 0.8f;
  bool _floatVolumeForEngine = false;
  Ref<AudioSource> _engineAudioSource;
  float _engineResultTorque = 0;
  GroundHit _bodyHit;

 private:
  // The last owned level of a kind (or the base level), shown; every other level hidden.
  template <class T>
  T* GetInstalledUpgrade(const std::vector<Ref<T>>& upgrades);
  void ApplyMotors(float throttle);

  bool Playing() const;
  float Throttle() const;

  Transient<EventToken> _pausedToken;
  bool _selfDriven = false;
  float _ownThrottle = 0;
};

}  // namespace rl
