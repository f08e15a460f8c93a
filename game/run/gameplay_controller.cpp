#include "game/run/gameplay_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/catalogue/inventory_service.h"
#include "game/session/camera_controller.h"
#include "game/session/gameplay_context.h"
#include "game/hud/ui_coin_count_controller.h"
#include "game/hud/ui_distance_controller.h"
#include "game/hud/ui_fuel_level_controller.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_reward_controller.h"
#include "game/hud/ui_tachometer_controller.h"
#include "game/hud/ui_trip_controller.h"
#include "game/run/pickup_controllers.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/scene_loader.h"
#include "game/shell/scene_names.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/landing_controller.h"
#include "game/vehicle/wheel_controller.h"
#include "engine/physics/rigidbody2d.h"

namespace rl {

void GameplayController::RemapRefs(const RefRemapper& r) {
  r(_targetCamera);
  r(_carController);
  r(_uiFuelLevelController);
  r(_uiTachometerController);
  r(_uiCoinCountController);
  r(_uiDistanceController);
  r(_uiTripController);
  r(_uiRewardController);
  r(_uiPauseWindowController);
  r(_resultWindow);
}

void GameplayController::Awake() {
  // A car of an earlier scene must not hear this run's pauses.
  OnGamePaused.Clear();
  _coinsMultiplier = 2;
}

void GameplayController::Start() {
  State = GameplayState::Play;

  if (GameplayContext::IsInitialized) {
    GameplayContext& context = GameplayContext::Instance();
    if (context.SelectedLevel()) _levelInfo = *context.SelectedLevel();
    if (context.SelectedCar()) _carInfo = *context.SelectedCar();
  } else {
    GameplayContext::Init(_carInfo, _levelInfo);
  }
  if (_carInfo.Id.empty() || _levelInfo.Id.empty())
    Log::Error("Gameplay: no car or no level to run (car \"{}\", level \"{}\")", _carInfo.Id,
               _levelInfo.Id);

  _bronzeCupReached = _levelInfo.IsBronzeReached();
  _silverCupReached = _levelInfo.IsSilverReached();
  _goldCupReached = _levelInfo.IsGoldReached();

  GameObject* carObject = _carInfo.Id.empty() ? nullptr : _carInfo.InstantiateCar();
  _carController = carObject ? carObject->GetComponent<CarController>() : nullptr;
  if (CarController* car = _carController) {
    car->InitSoundEffects();
    car->SetParticlesColor(_particlesColor);
    car->SetPosition(_carStartPosition);
    car->SetCamera(_targetCamera);
    carObject->AddComponent<LandingController>()->Setup(car, _targetCamera, LandingSettings::Load());
    if (_uiFuelLevelController) _uiFuelLevelController->SetCar(car);
    if (_uiTachometerController) _uiTachometerController->SetCar(car);
    if (_uiDistanceController) _uiDistanceController->SetCar(car);
    if (_uiTripController) _uiTripController->SetSettings(car, _levelInfo);
    // The car goes with this scene, so its events need no unsubscription.
    car->OnFuelChanged.Subscribe([this](float v) { OnFuelChanged(v); });
    car->OnDistanceChanged.Subscribe([this](int32_t v) { OnDistanceChanged(v); });
    car->OnCarUpsideDown.Subscribe([this] { OnCarUpsideDown(); });
  } else {
    Log::Error("Gameplay: the car \"{}\" could not be created", _carInfo.Id);
  }

  _coins = 0;
  _stunts.clear();
  _stuntDetector = StuntDetector(StuntSettings::Load());
  AnalyticsManager::LogEvent("StartLevel", "LevelName", _levelInfo.Id, "CarName", _carInfo.Id);
  *_coinToken = CoinController::OnCoinPicked.Subscribe([this](int32_t n) { OnCoinPicked(n); });
}

void GameplayController::FixedUpdate() {
  CarController* car = _carController;
  if (!car || !car->rigidbody() || State != GameplayState::Play || _result || _leaving) return;
  bool wheelDown = false;
  for (const auto& wheel : car->wheelsControllers())
    if (wheel && !wheel->IsInTheAir()) wheelDown = true;
  std::vector<Stunt> landed;
  for (const Stunt& stunt : _stuntDetector.Step(wheelDown, car->isTouched(),
                                                car->rigidbody()->rotation(), Time::deltaTime()))
    if (PayStunt(stunt)) landed.push_back(stunt);
  if (!landed.empty() && _uiRewardController) _uiRewardController->ShowStuntRewards(landed);
}

bool GameplayController::PayStunt(const Stunt& stunt) {
  if (stunt.coins <= 0) return false;
  _stunts.push_back(stunt);
  SetCoins(_coins + stunt.coins);
  AnalyticsManager::LogEvent("Stunt", "Kind", std::string(StuntKindName(stunt.kind)), "Value",
                             static_cast<int64_t>(stunt.coins));
  Log::Info("Gameplay: stunt {} ({} turns, {:.2f} s) +{}", StuntKindName(stunt.kind), stunt.turns,
            stunt.airSeconds, stunt.coins);
  return true;
}

void GameplayController::OnDestroy() { _coinToken->Unsubscribe(); }

void GameplayController::SetCoins(int32_t value) {
  _coins = value;
  if (_uiCoinCountController) _uiCoinCountController->SetCoins(value);
}

void GameplayController::OnCoinPicked(int32_t count) { SetCoins(_coins + count * _coinsMultiplier); }

void GameplayController::OnDistanceChanged(int32_t value) {
  // One mark per growth of the distance: a second mark passed in the same growth waits for
  // the next whole metre, so each cup gets its own banner.
  if (!_bronzeCupReached) {
    if (value < _levelInfo.BronzeCupDistance) return;
    _bronzeCupReached = true;
    SetCoins(_coins + _levelInfo.BronzeCupReward);
    if (_uiTripController) _uiTripController->BronzeCupReached();
    if (_uiRewardController) _uiRewardController->ShowBronzeCupReward(_levelInfo.BronzeCupReward);
  } else if (!_silverCupReached) {
    if (value < _levelInfo.SilverCupDistance) return;
    _silverCupReached = true;
    SetCoins(_coins + _levelInfo.SilverCupReward);
    if (_uiTripController) _uiTripController->SilverCupReached();
    if (_uiRewardController) _uiRewardController->ShowSilverCupReward(_levelInfo.SilverCupReward);
  } else if (!_goldCupReached) {
    if (value < _levelInfo.GoldCupDistance) return;
    _goldCupReached = true;
    SetCoins(_coins + _levelInfo.GoldCupReward);
    if (_uiTripController) _uiTripController->GoldCupReached();
    if (_uiRewardController) _uiRewardController->ShowGoldCupReward(_levelInfo.GoldCupReward);
    FinishGame(GameResult::LevelComplete);
  } else if (value >= _levelInfo.GoldCupDistance) {
    FinishGame(GameResult::LevelComplete);
  }
}

void GameplayController::OnFuelChanged(float value) {
  if (value > 0) {
    _emptyFuelTimer = _emptyFuelTimeOut;
    return;
  }
  // The wait is counted in played time only.
  if (State != GameplayState::Play) return;
  _emptyFuelTimer -= Time::deltaTime();
  if (_emptyFuelTimer <= 0) FinishGame(GameResult::OutOfFuel);
}

void GameplayController::OnCarUpsideDown() {
  if (State == GameplayState::Finised || _leaving) return;
  State = GameplayState::Finised;
  FinishGame(GameResult::UpsideDown);
}

void GameplayController::FinishGame(GameResult result) {
  // One ending per run: the gold mark and the last drop of an empty tank can fall in the same
  // frame, and a second result window would credit the run's coins twice. A run being left
  // was credited by leaving.
  if (_result || _leaving) return;
  _result = result;
  State = GameplayState::Finised;
  const int32_t distance = _carController ? _carController->Distance() : 0;
  if (_resultWindow) {
    _resultWindow->SetStunts(_stunts);
    _resultWindow->Show(_coins, distance, result);
  }
  Log::Info("Gameplay: run finished ({}) at {} m with {} coins", GameResultName(result), distance,
            _coins);
  OnRunSettled.Invoke(distance);
  OnRunFinished.Invoke(result);
}

void GameplayController::Pause() {
  // A finished run was settled by its result window; pausing it would open the way to the
  // pause window's Restart and Exit, which credit the run's coins a second time.
  if (State == GameplayState::Finised) return;
  State = GameplayState::Paused;
  OnGamePaused.Invoke(true);
  Time::SetTimeScale(0);
  if (_uiPauseWindowController) _uiPauseWindowController->Show(this, 0.25f);
}

void GameplayController::OnApplicationPause(bool paused) {
  if (paused && State == GameplayState::Play) Pause();
}

void GameplayController::Continue() {
  // A run being left stays paused until its scene goes: resumed, it could still end and be
  // paid again, and whatever it picked up would never be credited.
  if (_leaving) return;
  State = GameplayState::Play;
  OnGamePaused.Invoke(false);
  Time::SetTimeScale(1);
}

bool GameplayController::LeaveRun() {
  if (_result || _leaving) return false;
  _leaving = true;
  InventoryService* inventory = InventoryService::Instance();
  // The best distance goes into the record before the credit, so the credit's write carries
  // it: a run left early and then a killed app must not lose the distance.
  const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
  const std::string& levelId = level ? level->Id : _levelInfo.Id;
  const int32_t distance = _carController ? _carController->Distance() : 0;
  if (LevelProgress* progress = inventory->GetLevelProgress(levelId))
    if (progress->ReachedDistance < distance) progress->ReachedDistance = distance;
  inventory->GiveCurrency("Coin", _coins);
  OnRunSettled.Invoke(distance);
  return true;
}

void GameplayController::Restart() {
  if (!LeaveRun()) return;
  SceneLoader::Instance()->LoadLevel(_levelInfo.SceneName, true);
}

void GameplayController::Exit() {
  if (!LeaveRun()) return;
  State = GameplayState::Menu;
  SceneLoader::Instance()->LoadLevel(scenes::kGarageMenu, true);
}

}  // namespace rl
