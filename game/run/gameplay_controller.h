#pragma once
// The run controller of a level scene: it creates the chosen car at the start point, wires it
// to the HUD, pays the coins and the bronze, silver and gold cups of the run, and ends the run
// when the tank has been empty for a while, when the car lies on its roof or at the gold mark.
// It also carries the pause window's continue, restart and exit.
//
// The run state is program-wide (game/session/run_state.h): the car, the pedals and the pickups
// read it without this controller, so a car can be driven headless without a whole level.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"
#include "game/run/stunt_detector.h"
#include "game/session/run_state.h"

namespace rl {

class CameraController;
class CarController;
class UIFuelLevelController;
class UITachometerController;
class UICoinCountController;
class UIDistanceController;
class UITripController;
class UIRewardController;
class UIPauseWindowController;
class UIResultWindowController;

// State and OnGamePaused come from RunState.
class GameplayController : public ComponentT<GameplayController>, public RunState {
 public:
  void Pause();
  // The player left (background, minimised, unfocused): a run in play pauses as by the pause
  // button, and stays paused when the player comes back until they continue.
  void OnApplicationPause(bool paused) override;
  void Continue();
  void Restart();
  void Exit();

  int32_t Coins() const { return _coins; }
  CarController* car() const { return _carController; }
  const LevelInfo& levelInfo() const { return _levelInfo; }
  const CarInfo& carInfo() const { return _carInfo; }
  bool bronzeCupReached() const { return _bronzeCupReached; }
  bool silverCupReached() const { return _silverCupReached; }
  bool goldCupReached() const { return _goldCupReached; }
  float emptyFuelTimer() const { return _emptyFuelTimer; }
  // The stunts paid in this run, in order.
  const std::vector<Stunt>& stunts() const { return _stunts; }
  // How the run ended, once it has.
  std::optional<GameResult> result() const { return _result; }
  // Raised once when the run ends, after the result window was shown (autopilot, tools).
  Event<GameResult> OnRunFinished;
  // Raised once when the run is settled, by its ending or by leaving it (restart, exit), with
  // the distance it reached: what the run is remembered by.
  Event<int32_t> OnRunSettled;

  void Awake() override;
  void Start() override;
  // Watches the car's wheels and body for flips and air time.
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapRefs(const RefRemapper& r) override;

  // --- fields, in the order the level scene knows them ----------------------------------
  int32_t _coins = 0;
  bool _bronzeCupReached = false;
  bool _silverCupReached = false;
  bool _goldCupReached = false;
  CarInfo _carInfo;      // used when the scene is entered without a gameplay context
  LevelInfo _levelInfo;  // replaced at start by the context's level
  Vec3 _carStartPosition{};
  Color _particlesColor = Color::White();
  Ref<CameraController> _targetCamera;
  Ref<UIFuelLevelController> _uiFuelLevelController;
  Ref<UITachometerController> _uiTachometerController;
  Ref<UICoinCountController> _uiCoinCountController;
  Ref<UIDistanceController> _uiDistanceController;
  Ref<UITripController> _uiTripController;
  Ref<UIRewardController> _uiRewardController;
  Ref<UIPauseWindowController> _uiPauseWindowController;
  float _emptyFuelTimeOut = 3;
  Ref<UIResultWindowController> _resultWindow;
  float _emptyFuelTimer = 3;
  int32_t _coinsMultiplier = 2;
  Ref<CarController> _carController;

 private:
  void SetCoins(int32_t value);
  void OnCoinPicked(int32_t count);
  void OnFuelChanged(float value);
  void OnDistanceChanged(int32_t value);
  void OnCarUpsideDown();
  // Pays a stunt into the run and logs it; false when it pays nothing. Its banner is the
  // caller's, one for all the stunts of a landing.
  bool PayStunt(const Stunt& stunt);
  void FinishGame(GameResult result);
  // Credits the run once; false when it was already settled (left, or ended).
  bool LeaveRun();

  Transient<EventToken> _coinToken;
  std::optional<GameResult> _result;
  StuntDetector _stuntDetector;
  std::vector<Stunt> _stunts;
  // Set when Restart or Exit has credited the run: until its scene goes, nothing may resume
  // or end it, or its coins would be paid a second time.
  bool _leaving = false;
};

}  // namespace rl
