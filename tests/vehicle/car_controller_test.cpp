/*
 * Steps a whole car through simulated frames and checks its fuel, distance, motors, pitch, camera
 * and sound from outside. A typical test calls StartRun to build ground, camera and car and put
 * the run into Play, then writes InputController::Horizontal, advances rt and reads the car back.
 * The car's own set-up happens in the first frame stepped, so handlers subscribed before that
 * frame also hear the set-up events. The run state and the pedal are static, so a value written in
 * one half of a test still holds in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_emitter.h"
#include "game/session/camera_controller.h"
#include "game/session/run_state.h"
#include "game/session/input_controller.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/fuel_upgrade_controller.h"
#include "game/vehicle/suspension_upgrade_controller.h"
#include "game/vehicle/transmission_upgrade_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

constexpr float kRestY = 0.92f;  // body height with both tyres just on flat ground at y 0

// Members are destroyed in reverse order, so the guard outlives the runtime and the objects in it.
// The two pointers don't own anything and stay null until a test builds its car and camera.
struct CarTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  CarController* car = nullptr;
  CameraController* camera = nullptr;

  void SetUp() override { rt.NewScene(); }

  // A car standing on flat ground, handed a follow camera as a run does.
  void StartRun(const json& doc = TestCarDoc(), Vec3 at = {10, kRestY, 0}) {
    // No frame is stepped in here, so a test can still subscribe before set-up runs. The car is
    // placed before that first frame, and distance is then measured from the given x: with the
    // default 10, reaching 22.9 counts as 12.
    MakeFlatGround();
    camera = MakeFollowCamera();
    car = BuildCar(doc);
    car->SetPosition(at);
    car->SetCamera(camera);
    RunState::State = GameplayState::Play;
  }
  // Teleports by writing x alone and keeping the height, so a test can cover distance without
  // driving or waiting.
  void MoveCarTo(float x) { car->transform().SetPosition({x, car->transform().position().y, 0}); }
};

TEST_F(CarTest, DistanceCountsWholeUnitsOfTheBestProgressOnly) {
  StartRun();
  std::vector<int32_t> events;
  car->OnDistanceChanged.Subscribe([&](int32_t d) { events.push_back(d); });
  rt.Frames(2);
  // Half a unit behind the start gives -0.5, which can't exceed the stored 0 whichever way it is
  // rounded.
  MoveCarTo(10 - 0.5f);
  rt.Frames(2);
  EXPECT_TRUE(events.empty()) << "0 is not greater than the stored 0";

  // A gain of 12.9 counts as 12, and the jump raises a single event carrying the new total, not
  // one event per unit passed.
  MoveCarTo(10 + 12.9f);
  rt.Frame();
  EXPECT_EQ(events, std::vector<int32_t>{12});

  MoveCarTo(10 + 5);  // driving back
  rt.Frames(3);
  MoveCarTo(10 - 3);
  rt.Frames(3);
  EXPECT_EQ(events, std::vector<int32_t>{12});
  EXPECT_EQ(car->Distance(), 12);
}

TEST_F(CarTest, FuelBurnsEveryFrameOfPlayAndAnEmptyTankReportsZeroEachFrame) {
  StartRun();
  rt.Frames(60);
  EXPECT_NEAR(car->FuelLevel(), 40 - 1.0f, 1e-3f);

  std::vector<float> values;
  car->OnFuelChanged.Subscribe([&](float v) { values.push_back(v); });
  // Sixty frames burned 1.0 above, about 0.017 a frame, so 0.01 is gone within the first of the
  // five frames below. Each later frame must still report zero although the level no longer
  // changes.
  car->SetFuelLevel(0.01f);
  InputController::Horizontal = 1;
  rt.Frames(5);
  ASSERT_EQ(values.size(), 6u);  // the write above, then one per frame
  // Starts at 1 because entry 0 is the 0.01 written by hand.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i], 0.0f) << "frame " << i;
  // No fuel, no drive: the pedal is down but every motor is off and the engine winds down.
  for (const auto& joint : car->_wheelsJoints) EXPECT_FALSE(joint->useMotor());
  EXPECT_LT(car->Rpm(), 600);
  EXPECT_EQ(car->_exhaustParticles->rateOverTime, 0);
}

TEST_F(CarTest, CanisterFillsTheInstalledTankNotOnTopOfWhatIsLeft) {
  StartRun();
  rt.Frame();
  car->SetFuelLevel(30);
  std::vector<float> values;
  car->OnFuelChanged.Subscribe([&](float v) { values.push_back(v); });
  // Adding a full tank to the 30 left would give 70; the result must be the capacity of 40. No
  // frame runs before the check, so nothing has burned off it yet.
  car->RestoreFuel();
  EXPECT_FLOAT_EQ(car->FuelLevel(), 40);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.front(), 40);
}

TEST_F(CarTest, SetUpFillsTheTankAndRaisesBothFuelEventsInOrder) {
  MakeFlatGround();
  car = BuildCar(TestCarDoc());
  std::vector<std::string> calls;
  // Both handlers write to one list, so the comparison below checks the order of the two events as
  // well as their values.
  car->OnFuelChanged.Subscribe([&](float v) { calls.push_back("fuel " + std::to_string(int(v))); });
  car->OnMaxFuelChanged.Subscribe([&](float v) { calls.push_back("max " + std::to_string(int(v))); });
  rt.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"fuel 40", "max 40"}));
  EXPECT_FLOAT_EQ(car->Rpm(), 600);
  EXPECT_FLOAT_EQ(InputController::Sensivity, 2);  // the base engine's BoostSensivity
  EXPECT_FLOAT_EQ(car->engineResultTorque(), 1.05f * 600 * 1.0f);
  EXPECT_FLOAT_EQ(car->tachometerMultiplier(), 500.0f / 300);
}

TEST_F(CarTest, GarageCarNeitherBurnsNorCountsNorMovesACamera) {
  MakeFlatGround();
  // This camera is in the scene but is never handed to the car, so any movement of it would mean
  // the car had found it by itself.
  CameraController* sceneCamera = MakeFollowCamera();
  const Vec3 cameraAt = sceneCamera->transform().position();
  car = BuildCar(TestCarDoc());
  car->SetGarageMode();
  car->transform().SetPosition({0, kRestY, 0});
  std::vector<int32_t> distances;
  car->OnDistanceChanged.Subscribe([&](int32_t d) { distances.push_back(d); });
  rt.Frames(30);
  // Outside the garage a jump of 25 units would raise a distance event.
  car->transform().SetPosition({25, kRestY, 0});
  rt.Frames(30);
  EXPECT_FLOAT_EQ(car->FuelLevel(), 40);
  EXPECT_TRUE(distances.empty());
  EXPECT_EQ(sceneCamera->transform().position(), cameraAt);
  EXPECT_FALSE(car->_driver->activeSelf());
  EXPECT_FALSE(car->_exhaustParticles->gameObject()->activeSelf());
  for (const auto& dust : car->_wheelsParticles) EXPECT_FALSE(dust->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(car->Rpm(), 600) << "engine speed is a run's business";
}

TEST_F(CarTest, PauseStopsFuelDistanceAndCameraButTheStrutsStillFollow) {
  // The extra 0.6 of height makes the car land during the five frames before the pause, which
  // loads the struts.
  StartRun(TestCarDoc(), {10, kRestY + 0.6f, 0});  // dropped in, so the suspension works
  rt.Frames(5);
  RunState::State = GameplayState::Paused;
  const float fuel = car->FuelLevel();
  const Vec3 cameraAt = camera->transform().position();
  // Puts the car 30 units past its start; in Play this would count as distance and pull the camera
  // along.
  MoveCarTo(40);
  rt.Frames(30);
  EXPECT_FLOAT_EQ(car->FuelLevel(), fuel);
  EXPECT_EQ(car->Distance(), 0);
  EXPECT_EQ(camera->transform().position(), cameraAt);
  const float strutScale = car->currentSuspension()->SuspensionItems[0]._scale.y;
  EXPECT_NE(strutScale, 1.0f) << "a loaded strut is shorter than at rest";
}

TEST_F(CarTest, FullForwardSpeedWithTheBaseEngineShowsSixThousand) {
  StartRun();
  InputController::Horizontal = 1;
  rt.Seconds(8);
  // Driving forward turns the joints in the negative direction. The target is -6 * 300 = -1800,
  // and the 2 percent tolerance allows 36 either way; the 120 allowed on 6000 below is the same
  // share.
  for (const auto& joint : car->activeWheelsJoints())
    EXPECT_NEAR(joint->jointSpeed(), -6 * 300, 6 * 300 * 0.02f);
  EXPECT_NEAR(car->Rpm(), 6000, 120);
  EXPECT_GT(car->transform().position().x, 50);
}

TEST_F(CarTest, BrakeFromStandstillReversesAndLettingGoEndsIt) {
  StartRun();
  rt.Frames(30);
  InputController::Horizontal = -1;
  rt.Frames(60);
  EXPECT_TRUE(car->isReversing());
  EXPECT_LT(car->rigidbody()->velocity().x, -0.5f);
  // In reverse each of the two wheels gets half of the engine torque, and the motor speed is the
  // reverse limit, not the forward one.
  for (const auto& joint : car->_wheelsJoints) {
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, car->currentReverseMaxSpeed());
    EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, car->engineResultTorque() * 0.5f);
  }
  // One frame with the pedal released must end reversing, even though the car may still be rolling
  // backwards.
  InputController::Horizontal = 0;
  rt.Frame();
  EXPECT_FALSE(car->isReversing());
  for (const auto& joint : car->_wheelsJoints) EXPECT_FALSE(joint->useMotor());
}

TEST_F(CarTest, BrakeWhileRollingFastHoldsTheWheelsThenReversesOnceSlow) {
  StartRun();
  InputController::Horizontal = 1;
  rt.Seconds(4);
  InputController::Horizontal = -1;
  rt.Frame();
  EXPECT_FALSE(car->isReversing());
  // Braking uses the same motors: a target speed of 0 with the brake torque as its limit holds the
  // wheel still instead of driving it.
  for (const auto& joint : car->_wheelsJoints) {
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, 0);
    EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 400);  // base brakes
  }
  EXPECT_TRUE(rt.RunUntil([&] { return car->isReversing(); }, 600));
  // The speed is read after the frame in which reversing began, so the bound leaves 0.3 of slack
  // above 1.0.
  EXPECT_LE(car->rigidbody()->velocity().Length(), 1.0f + 0.3f);
}

TEST_F(CarTest, TransmissionWithFewerRatiosThanWheelsLeavesTheRestUndriven) {
  json doc = TestCarDoc();
  // Every level is changed, so the result doesn't depend on which one is installed.
  for (auto& level : doc["Upgrades"]["Transmission"]) level["TorqueDistribution"] = {1.0};
  StartRun(doc);
  InputController::Horizontal = 1;
  rt.Frames(3);
  ASSERT_EQ(car->activeWheelsJoints().size(), 1u);
  EXPECT_EQ(car->activeWheelsJoints()[0].get(), car->_wheelsJoints[0].get());
  // The undriven wheel keeps its motor switched on, but with a torque limit of 0 the motor can't
  // push or hold it, so it rolls freely.
  EXPECT_FLOAT_EQ(car->_wheelsJoints[1]->motor().maxMotorTorque, 0);
  EXPECT_TRUE(car->_wheelsJoints[1]->useMotor());
}

// The garage sets a car up again after every purchase and every change of car. Each set-up
// lists the driven wheels afresh from the installed transmission: none twice, and none that
// the transmission no longer drives.
TEST_F(CarTest, SettingUpAgainListsOnlyTheWheelsTheTransmissionNowDrives) {
  StartRun();
  rt.Frame();
  struct Case {
    std::vector<float> distribution;
    std::vector<size_t> driven;  // wheel indices, in wheel order
  };
  // The cases share one car, so their order matters: each starts from the list the previous one
  // left. Without clearing, the third case would still hold wheel 0 and would list wheel 1 more
  // than once.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0, 1}},
      {{0.5f, 0.5f}, {0, 1}},  // the same again: still each wheel once
      {{0.0f, 1.0f}, {1}},     // the front wheel let go
      {{1.0f}, {0}},
      {{0.3f, 0.7f}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.distribution));
    // Writes straight into the installed transmission; calling Init directly then rebuilds the
    // list without stepping a frame.
    car->currentTransmission()->TorqueDistribution = c.distribution;
    car->Init();
    ASSERT_EQ(car->activeWheelsJoints().size(), c.driven.size());
    for (size_t i = 0; i < c.driven.size(); ++i)
      EXPECT_EQ(car->activeWheelsJoints()[i].get(), car->_wheelsJoints[c.driven[i]].get());
  }
}

// The wheel motors are made too weak to push back on the body, so any pitch below comes from
// the pedal's own air torque: gas lifts the nose and brake drops it in the air, while on the
// ground the pedals leave the body level.
TEST_F(CarTest, PedalInTheAirPitchesTheCarOnTheGroundItDoesNot) {
  json doc = TestCarDoc();
  for (auto& level : doc["Upgrades"]["Engine"]) level["MaxTorque"] = 0.01;
  camera = MakeFollowCamera();
  car = BuildCar(doc);
  car->SetPosition({0, 50, 0});
  // No ground exists yet and gravity is off, so the car stays airborne however many frames the
  // pedals need.
  car->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  RunState::State = GameplayState::Play;
  rt.Frame();
  InputController::Horizontal = 1;
  rt.Frames(10);
  ASSERT_TRUE(car->IsInTheAir());
  EXPECT_GT(car->rigidbody()->angularVelocity(), 1) << "gas lifts the nose";
  InputController::Horizontal = -1;
  // Takes longer than the gas half because the brake must first cancel the spin the gas built up.
  rt.Frames(30);
  EXPECT_LT(car->rigidbody()->angularVelocity(), -1) << "brake drops it";
  // The first car has to go before StartRun builds the second. The pointer is dangling until
  // StartRun assigns it again.
  World::Get().DestroyImmediate(car->gameObject());

  StartRun(doc);
  // The pedal is still at -1 from the air half and would disturb the settling.
  InputController::Horizontal = 0;
  rt.Frames(60);  // settle on the suspension
  ASSERT_FALSE(car->IsInTheAir());
  const float level = car->transform().rotation();
  for (float pedal : {1.0f, -1.0f}) {
    SCOPED_TRACE(pedal > 0 ? "gas" : "brake");
    InputController::Horizontal = pedal;
    rt.Frames(30);
    // DeltaAngle takes the short way round, so 359.9 against 0.1 is a difference of 0.2, not
    // 359.8. Both pedals are measured against the same settled angle.
    EXPECT_LT(std::fabs(mathf::DeltaAngle(level, car->transform().rotation())), 0.5f);
  }
}

TEST_F(CarTest, FinishedRunReleasesTheMotorsAtTheNextStep) {
  StartRun();
  InputController::Horizontal = 1;
  rt.Frames(5);
  // Confirms that the motors were on, so finding them off later proves a release. The pedal stays
  // down throughout.
  for (const auto& joint : car->_wheelsJoints) EXPECT_TRUE(joint->useMotor());
  RunState::State = GameplayState::Finised;
  rt.Frame();
  for (const auto& joint : car->_wheelsJoints) EXPECT_FALSE(joint->useMotor());
  const float fuel = car->FuelLevel();
  rt.Frames(10);
  EXPECT_FLOAT_EQ(car->FuelLevel(), fuel);
}

TEST_F(CarTest, EngineSoundFollowsTheEngineAndThePauseEvent) {
  StartRun();
  car->InitSoundEffects();
  AudioSource* engine = car->engineAudioSource();
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->loop);
  EXPECT_TRUE(engine->isPlaying());
  rt.Frames(2);
  const float idlePitch = engine->pitch;
  // At idle 600 / 7000 is about 0.086, giving a pitch of about 0.886.
  EXPECT_NEAR(idlePitch, 0.8f + 600.0f / 7000, 0.01f);
  InputController::Horizontal = 1;
  rt.Seconds(3);
  EXPECT_GT(engine->pitch, idlePitch + 0.3f);
  EXPECT_NEAR(engine->pitch, 0.8f + car->Rpm() / 7000, 1e-4f);
  // Only the event is raised and RunState::State stays at Play. No frame is stepped before the
  // checks, so the sound must react inside the call itself.
  RunState::OnGamePaused.Invoke(true);
  EXPECT_FALSE(engine->isPlaying());
  RunState::OnGamePaused.Invoke(false);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_FLOAT_EQ(engine->time(), 0);
}

TEST_F(CarTest, RunningOutOfFuelSilencesTheEngineAtOnce) {
  StartRun();
  car->InitSoundEffects();
  rt.Frames(3);
  EXPECT_GT(car->engineAudioSource()->volume, 0);
  car->SetFuelLevel(0);
  // The level is written between frames, and a single frame must take the volume to exactly 0,
  // with no fade.
  rt.Frame();
  EXPECT_EQ(car->engineAudioSource()->volume, 0);
}

}  // namespace
}  // namespace rl
