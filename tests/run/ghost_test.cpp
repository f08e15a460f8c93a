// The ghost of the best run: its recording read back pose for pose, damaged recordings passed
// over, only a run that went further kept, and the run controller recording and keeping it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/shape_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_storage.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_car.h"
#include "game/run/ghost_codec.h"
#include "game/run/ghost_controller.h"
#include "game/run/ghost_recording.h"
#include "game/run/ghost_store.h"
#include "game/session/camera_controller.h"
#include "game/session/gameplay_context.h"
#include "game/session/run_settings.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_template.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using namespace run_test;

// A drive as the physics reports it: speeding up over bumps, a body that turns three times
// over in a jump, wheels spinning fast and working their suspension.
GhostRecording Drive(size_t samples, size_t wheels, Vec2 start = {0, 5}) {
  GhostRecording r;
  r.carId = "rover";
  r.distance = 321;
  r.looks = {1, 0, 2, 4, 3, 1};
  for (size_t i = 0; i < samples; ++i) {
    // Samples sit 1/kSampleRate apart, so at 20 a second sample 30 is at 1.5 s and 1200 samples
    // make the minute used below.
    const float t = static_cast<float>(i) / GhostRecording::kSampleRate;
    GhostPose p;
    p.position = start + Vec2{2.0f * t + 0.4f * t * t, 1.5f * std::sin(t * 1.7f)};
    // The angle is never wrapped to 0..360: past 3 s it grows 18 degrees a sample, so anything
    // reading the drive back must carry angles of many turns.
    p.rotation = t < 3 ? 12 * std::sin(t * 5) : 12 + 360.0f * (t - 3);  // from 3 s, a turn a second
    for (size_t w = 0; w < wheels; ++w) {
      GhostWheelPose wheel;
      wheel.position = {w == 0 ? -1.05f : 1.1f, -0.42f + 0.12f * std::sin(t * 9 + static_cast<float>(w))};
      // At 20 samples a second wheel 0 turns 120 degrees between samples and wheel 1 turns 132,
      // because of the factor 1.1. After a minute that adds up to about -144000 degrees.
      wheel.rotation = -2400.0f * t * (1 + 0.1f * static_cast<float>(w));  // ~40 rad/s
      p.wheels.push_back(wheel);
    }
    r.poses.push_back(p);
  }
  return r;
}

// Compares sample by sample, allowing only the loss that rounding to the codec's steps causes. A
// failed ASSERT leaves only this helper, so the calling test goes on to its next case.
void ExpectSamePoses(const GhostRecording& want, const GhostRecording& got) {
  using namespace ghost_codec;
  // The loops below index got with want's indices, so the counts must match before any pose is
  // touched.
  ASSERT_EQ(got.poses.size(), want.poses.size());
  ASSERT_EQ(got.wheelCount(), want.wheelCount());
  // Half a step, and the float rounding of values a few hundred metres out.
  auto near = [](float step, float value) { return step / 2 + std::fabs(value) * 1e-6f; };
  for (size_t i = 0; i < want.poses.size(); ++i) {
    const GhostPose& a = want.poses[i];
    const GhostPose& b = got.poses[i];
    SCOPED_TRACE("sample " + std::to_string(i));
    // Rounding to the nearest step moves a value by at most half a step. The second term grows
    // with the value: at x = 3000 it adds 0.003.
    EXPECT_NEAR(b.position.x, a.position.x, near(kPositionStep, a.position.x));
    EXPECT_NEAR(b.position.y, a.position.y, near(kPositionStep, a.position.y));
    EXPECT_NEAR(b.rotation, a.rotation, near(kAngleStep, a.rotation));
    for (size_t w = 0; w < a.wheels.size(); ++w) {
      // Wheel positions are offsets of about a metre from the body, so a fixed 1 stands in for the
      // value and the rounding allowance stays at one millionth.
      EXPECT_NEAR(b.wheels[w].position.x, a.wheels[w].position.x, near(kWheelPositionStep, 1));
      EXPECT_NEAR(b.wheels[w].position.y, a.wheels[w].position.y, near(kWheelPositionStep, 1));
      EXPECT_NEAR(b.wheels[w].rotation, a.wheels[w].rotation, near(kWheelAngleStep, a.wheels[w].rotation));
    }
    // HasFailure looks at the whole test, not this call: after a failure in an earlier case, later
    // cases stop after their first sample too.
    if (::testing::Test::HasFailure()) return;  // one sample's worth of messages is enough
  }
}

// Takes each drive through Encode, ToText, FromText and Decode, the same text form the store tests
// below write under a level's key. Only the poses may lose precision on the way.
TEST(GhostCodec, ReadsBackEveryPoseWithinItsQuantisationStep) {
  struct Case {
    const char* name;
    GhostRecording recording;
  };
  // Starts at x = 2980 and drives on past 3100 with negative heights, so large coordinates and the
  // sign of y are both covered, as is a recording with default looks.
  GhostRecording far = Drive(400, 2, {2980, -40});
  far.carId = "hauler";
  far.distance = 2500;
  far.looks = {};
  const Case cases[] = {
      {"a minute of a two-wheeled car", Drive(1200, 2)},
      {"a single pose", Drive(1, 2)},
      {"no wheels", Drive(50, 0)},
      {"three wheels", Drive(300, 3)},
      {"far out and below the start", far},
      {"the longest run kept", Drive(GhostRecording::kMaxSamples, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ghost_codec::ToText(ghost_codec::Encode(c.recording));
    const std::optional<std::string> bytes = ghost_codec::FromText(text);
    ASSERT_TRUE(bytes);
    std::string error;
    const std::optional<GhostRecording> back = ghost_codec::Decode(*bytes, &error);
    ASSERT_TRUE(back) << error;
    // The car id, distance and looks are not quantised, so they are compared exactly.
    EXPECT_EQ(back->carId, c.recording.carId);
    EXPECT_EQ(back->distance, c.recording.distance);
    EXPECT_EQ(back->looks, c.recording.looks);
    ExpectSamePoses(c.recording, *back);
  }
}

// The expected reasons also fix the order of the checks. Data too short or without the magic is
// refused first, then a wrong version, then a bad checksum, and last a sample count of zero. A
// changed version byte must therefore be reported as a version, not as damage.
TEST(GhostCodec, RefusesADamagedRecordingWhole) {
  const std::string good = ghost_codec::Encode(Drive(200, 2));
  ASSERT_TRUE(ghost_codec::Decode(good));
  auto flipped = [&](size_t at) {
    std::string s = good;
    // XOR with a nonzero mask changes the byte whatever it held and keeps the length, so the
    // refusal cannot come from a missing byte.
    s[at] = static_cast<char>(s[at] ^ 0x10);
    return s;
  };
  std::string version = good;
  // The version is the single byte after the four bytes of magic.
  version[4] = 3;
  std::string older = good;
  older[4] = 1;
  // Encoded as it stands, this gives a well-formed recording with a correct checksum, so only the
  // check on the number of samples can refuse it.
  GhostRecording empty;
  empty.carId = "rover";
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"nothing", "", "not a ghost recording"},
      {"another kind of data", "{\"Cars\":[]}", "not a ghost recording"},
      {"magic and version only", good.substr(0, 5), "not a ghost recording"},
      {"the header only", good.substr(0, 14), "checksum"},
      {"cut short by a byte", good.substr(0, good.size() - 1), "checksum"},
      {"cut in half", good.substr(0, good.size() / 2), "checksum"},
      {"a byte of the payload changed", flipped(good.size() / 2), "checksum"},
      {"a byte of the car id changed", flipped(8), "checksum"},
      {"a byte of the checksum changed", flipped(good.size() - 2), "checksum"},
      {"bytes appended", good + "xyz", "checksum"},
      {"a later version", version, "version 3"},
      {"the first version", older, "version 1"},
      {"no samples, checksum intact", ghost_codec::Encode(empty), "0 samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ghost_codec::Decode(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(GhostCodec, TextIsBase64AndAnythingElseIsRefused) {
  struct Case {
    std::string bytes, text;
  };
  // The last case passes its length because a plain C string would end at the leading zero byte.
  // Its bits 00 ff 10 split into the sextets 0, 15, 60 and 16, which are A, P, 8 and Q.
  const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                        {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ghost_codec::ToText(c.bytes), c.text);
    // An empty optional never equals a string, so the empty text has to decode to an empty string
    // and not to a refusal.
    EXPECT_EQ(ghost_codec::FromText(c.text), c.bytes) << c.text;
  }
  // In turn: a length that is no multiple of four, a character after padding, too much padding, a
  // character outside the alphabet, padding in the middle, and a space, which is not skipped.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9"})
    EXPECT_FALSE(ghost_codec::FromText(bad)) << bad;
}

TEST(GhostRecordingTest, PoseAtRunsStraightBetweenSamplesAndHoldsTheEnds) {
  GhostRecording r;
  for (float x : {0.0f, 1.0f, 3.0f}) {
    GhostPose p;
    p.position = {x, -x};
    p.rotation = 100 * x;
    // Between the second and third samples the wheel goes from -360 to -1080 degrees, two full
    // turns that blending must pass through.
    p.wheels = {{{x, 0}, -360 * x}};
    r.poses.push_back(p);
  }
  struct Case {
    float seconds, x;
  };
  // Samples lie at 0, 0.05 and 0.1 s. For 0.0875 s, 0.0875 / 0.05 = 1.75, so the pose is three
  // quarters of the way from x = 1 to x = 3, which is 2.5. Times before 0 or after 0.1 hold the
  // end poses.
  const Case cases[] = {{-1, 0}, {0, 0}, {0.025f, 0.5f}, {0.05f, 1}, {0.0875f, 2.5f}, {0.1f, 3}, {5, 3}};
  for (const Case& c : cases) {
    const GhostPose p = r.PoseAt(c.seconds);
    EXPECT_NEAR(p.position.x, c.x, 1e-4f) << c.seconds;
    EXPECT_NEAR(p.position.y, -c.x, 1e-4f) << c.seconds;
    EXPECT_NEAR(p.rotation, 100 * c.x, 1e-2f) << c.seconds;
    ASSERT_EQ(p.wheels.size(), 1u);
    // Past a half turn between two samples: no short way round.
    EXPECT_NEAR(p.wheels[0].rotation, -360 * c.x, 1e-2f) << c.seconds;
  }
  // The duration counts the gaps between samples: three samples have two gaps of 0.05 s.
  EXPECT_FLOAT_EQ(r.duration(), 0.1f);
}

// --- the store --------------------------------------------------------------------------

struct GhostStoreTest : ::testing::Test {
  TestRuntime rt;
  KeyValueStore& store() { return KeyValueStore::Main(); }
  GhostRecording Run(int32_t distance) {
    GhostRecording r = Drive(40, 2);
    // The distance is a field of its own, not worked out from the poses, so runs with identical
    // poses can be ranked by it.
    r.distance = distance;
    return r;
  }
};

TEST_F(GhostStoreTest, OnlyARunThatWentFurtherReplacesTheKeptOne) {
  struct Case {
    const char* name;
    // Runs on an emptied store to set up what is kept before the attempt under test.
    std::function<void()> before;
    int32_t distance;
    bool written;
  };
  // A tie keeps the old recording, and each level is judged by its own key alone. "AAAA" is valid
  // base64 for three zero bytes, which is no recording, so even a run of 10 replaces it.
  const Case cases[] = {
      {"none kept", [] {}, 100, true},
      {"shorter than the kept one", [this] { ghost_store::SaveIfFurther("meadow", Run(100)); }, 90, false},
      {"as far as the kept one", [this] { ghost_store::SaveIfFurther("meadow", Run(100)); }, 100, false},
      {"further", [this] { ghost_store::SaveIfFurther("meadow", Run(100)); }, 101, true},
      {"the kept one damaged", [this] { store().SetString("Ghost_meadow", "AAAA"); }, 10, true},
      {"another level's is further", [this] { ghost_store::SaveIfFurther("dunes", Run(900)); }, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    c.before();
    const std::string before = store().GetString("Ghost_meadow");
    EXPECT_EQ(ghost_store::SaveIfFurther("meadow", Run(c.distance)), c.written);
    const std::optional<GhostRecording> kept = ghost_store::Load("meadow");
    ASSERT_TRUE(kept);
    if (c.written) {
      EXPECT_EQ(kept->distance, c.distance);
    } else {
      EXPECT_EQ(store().GetString("Ghost_meadow"), before) << "the kept one stays byte for byte";
    }
  }
  EXPECT_FALSE(ghost_store::SaveIfFurther("meadow", GhostRecording{})) << "nothing recorded";
}

TEST_F(GhostStoreTest, ADamagedRecordingIsPassedOverWithALogLineAndNothingElseIsTouched) {
  const std::string good = ghost_codec::Encode(Run(200));
  // The bit is flipped in the bytes before they are turned into text, so the base64 stays valid
  // and the checksum has to find the damage.
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 1);
  std::string version = good;
  version[4] = 9;
  struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> damage;
    const char* reason;
  };
  // Each damage is caught at a different layer. 100 characters are a multiple of four, so the cut
  // text still decodes, to 75 bytes, and fails on the checksum. A leading # is outside the
  // alphabet and stops at FromText.
  const Case cases[] = {
      {"text cut short", [&](KeyValueStore& s) { s.SetString("Ghost_meadow", ghost_codec::ToText(good).substr(0, 100)); }, "checksum"},
      {"not base64", [&](KeyValueStore& s) { s.SetString("Ghost_meadow", "#" + ghost_codec::ToText(good).substr(1)); }, "not base64"},
      {"a bit flipped", [&](KeyValueStore& s) { s.SetString("Ghost_meadow", ghost_codec::ToText(flipped)); }, "checksum"},
      {"another version", [&](KeyValueStore& s) { s.SetString("Ghost_meadow", ghost_codec::ToText(version)); }, "version 9"},
      {"empty", [](KeyValueStore& s) { s.SetString("Ghost_meadow", ""); }, "not a ghost recording"},
      {"a number where the text was", [](KeyValueStore& s) { s.SetInt("Ghost_meadow", 7); }, "not a ghost recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    // This recording and the inventory text are bystanders: reading the damaged level must leave
    // both as they are.
    ASSERT_TRUE(ghost_store::SaveIfFurther("dunes", Run(500)));
    store().SetString(InventoryStorage::kKey, "{\"kept\":true}");
    c.damage(store());
    // Cleared after the damage is done, so the lines checked next can only come from Load.
    rt.log().Clear();
    EXPECT_FALSE(ghost_store::Load("meadow"));
    EXPECT_TRUE(rt.log().Contains("Ghost: the recording of level \"meadow\" is not used")) << c.name;
    EXPECT_TRUE(rt.log().Contains(c.reason));
    EXPECT_TRUE(ghost_store::Load("dunes")) << "another level's ghost still reads";
    EXPECT_EQ(store().GetString(InventoryStorage::kKey), "{\"kept\":true}");
    EXPECT_TRUE(store().HasKey("Ghost_meadow")) << "left for a better run to replace, not deleted";
  }
  store().DeleteAll();
  // A missing key is silent, while a key holding an empty text is logged in the cases above, so
  // the two must stay distinguishable to Load.
  rt.log().Clear();
  EXPECT_FALSE(ghost_store::Load("meadow"));
  EXPECT_FALSE(rt.log().Contains("Ghost:")) << "no ghost yet is nothing to tell";
}

// --- the run ------------------------------------------------------------------------------

// A run of the short level with the starter car hanging in the air (no ground): its distance
// only grows when the test moves it, and the run ends when the test says.
struct GhostRunTest : ::testing::Test {
  RunStateGuard guard;
  TestRuntime rt;
  // The world owns both components. StartRun sets the pointers, and after EndRun they dangle until
  // the next StartRun.
  GameplayController* run = nullptr;
  GhostController* ghost = nullptr;

  void SetUp() override { rt.NewScene(); }

  void StartRun() {
    GameObject* go = rt.world().CreateObject("GameplayController");
    run = go->AddComponent<GameplayController>();
    // These fields are filled in before the first frame runs, and the car exists only once the
    // frames below have passed.
    run->_carInfo = StarterCar();
    run->_levelInfo = ShortLevel();
    run->_carStartPosition = {0, 50, 0};
    run->_targetCamera = rt.world().CreateObject("Camera")->AddComponent<CameraController>();
    ghost = go->AddComponent<GhostController>();
    rt.Frames(2);
    // Stops this helper only; the calling test would still carry on.
    ASSERT_NE(run->car(), nullptr);
  }
  void EndRun() {
    World::Get().DestroyImmediate(run->car()->gameObject());
    World::Get().DestroyImmediate(run->gameObject());
    // Each pass destroys the ghost it found, so the search ends when it returns null, also when
    // there was no ghost.
    for (GhostCar* g = World::Get().FindObjectOfType<GhostCar>(); g; g = World::Get().FindObjectOfType<GhostCar>())
      World::Get().DestroyImmediate(g->gameObject());
    rt.Frame();
    // The context is reached statically, not through the objects destroyed above, so it is dropped
    // separately before the same test starts another run.
    GameplayContext::Forget();
  }
};

TEST_F(GhostRunTest, RecordsTwentyPosesASecondOfPlayOnly) {
  StartRun();
  // StartRun has already run frames that may have recorded, so the counts below are differences
  // from here.
  const size_t first = ghost->recording().poses.size();
  rt.Seconds(2.0);
  const size_t afterTwo = ghost->recording().poses.size();
  // One pose of leeway, as a sampling moment may fall just inside or outside the two seconds.
  EXPECT_NEAR(static_cast<double>(afterTwo - first), 40, 1);
  run->Pause();
  rt.Seconds(3.0);
  EXPECT_EQ(ghost->recording().poses.size(), afterTwo) << "a paused run records nothing";
  run->Continue();
  rt.Seconds(1.0);
  EXPECT_NEAR(static_cast<double>(ghost->recording().poses.size() - afterTwo), 20, 1);
  // The clock must have stood still through the three paused seconds as well: it may differ from
  // the recorded poses by one sample interval, no more.
  EXPECT_NEAR(ghost->clock(), static_cast<double>(ghost->recording().poses.size()) / 20, 0.05);
  // The pose is the car's: it hangs where it was put, falling.
  const GhostPose& last = ghost->recording().poses.back();
  EXPECT_NEAR(last.position.x, 0, 0.01f);
  EXPECT_LT(last.position.y, 50);
  EXPECT_EQ(last.wheels.size(), run->car()->wheelsControllers().size());
}

TEST_F(GhostRunTest, RecordsTheUpgradeLevelsTheCarHasInstalled) {
  const LevelInfo& level = LevelSettings::Instance().LevelsInfo.front();
  // Prepare returns an error text, empty on success. It comes before StartRun so that the run's
  // car is built with the levels already installed.
  ASSERT_EQ(autopilot_session::Prepare(level.SceneName, StarterCar().Id, 2), "");
  StartRun();
  rt.Frames(5);
  EXPECT_EQ(ghost->recording().looks, (GhostLooks{2, 2, 2, 2, 2, 2}));
}

TEST_F(GhostRunTest, KeepsTheRunOnlyWhenItBeatsTheBestDistanceItStartedWith) {
  struct Case {
    const char* name;
    int32_t best;
    int32_t distance;
    bool leave;  // by the pause window's exit instead of an ending
    bool kept;
  };
  const Case cases[] = {
      {"first run of the level", 0, 12, false, true},
      {"further than the best", 15, 25, false, true},
      {"as far as the best", 25, 25, false, false},
      {"short of the best", 25, 20, false, false},
      {"left early, further than the best", 5, 8, true, true},
      {"left early, short of the best", 9, 8, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no ghost stored, the store's own rule cannot turn a run away, so the outcome rests on
    // the best distance set next.
    KeyValueStore::Main().DeleteKey("Ghost_meadow");
    SetBestDistance("meadow", c.best);
    StartRun();
    rt.Seconds(0.5);
    run->car()->SetDistance(c.distance);
    // Gives the controllers a frame to see the new distance before the run ends.
    rt.Frame();
    if (c.leave) {
      run->Pause();
      run->Exit();
    } else {
      run->car()->SetUpsideDown();
    }
    ASSERT_EQ(KeyValueStore::Main().HasKey("Ghost_meadow"), c.kept);
    if (c.kept) {
      const std::optional<GhostRecording> kept = ghost_store::Load("meadow");
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->distance, c.distance);
      EXPECT_EQ(kept->carId, StarterCar().Id);
      // The whole recording is kept, not a part of it up to some earlier point.
      EXPECT_EQ(kept->poses.size(), ghost->recording().poses.size());
    }
    EndRun();
    // The time scale is global, so whatever the pause or the ending set would otherwise carry over
    // into the next case's run.
    Time::SetTimeScale(1);
  }
}

TEST_F(GhostRunTest, TheNextRunShowsTheKeptGhostUnlessTurnedOff) {
  // 100 samples last 4.95 s, longer than the second played below, so the ghost is still moving
  // when it is compared.
  GhostRecording best = Drive(100, 2, {0, 50});
  best.carId = "dirtbike";
  best.looks = {0, 0, 0, 4, 0, 9};  // the best wheels; a tank beyond the last level
  ASSERT_TRUE(ghost_store::SaveIfFurther("meadow", best));
  struct Case {
    bool show;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.show ? "shown" : "turned off");
    run_settings::SetShowGhost(c.show);
    StartRun();
    rt.Seconds(1.0);
    GhostCar* car = World::Get().FindObjectOfType<GhostCar>();
    EXPECT_EQ(car != nullptr, c.show);
    EXPECT_EQ(ghost->ghost().has_value(), c.show);
    if (car) {
      EXPECT_EQ(car->gameObject()->name(), "Ghost dirtbike") << "the looks of the car it was driven with";
      EXPECT_TRUE(car->gameObject()->activeInHierarchy());
      // The ghost's own clock gives the wanted pose, since the frames of StartRun count too. At
      // one second the drive moves at 2.8 m/s, so 0.1 m allows about 35 ms of lag.
      const GhostPose want = best.PoseAt(static_cast<float>(ghost->clock()));
      EXPECT_NEAR(car->transform().position().x, want.position.x, 0.1f);
      // Nothing of it takes part in the physics.
      EXPECT_TRUE(car->gameObject()->GetComponentsInChildren<Rigidbody2D>().empty());
      EXPECT_TRUE(car->gameObject()->GetComponentsInChildren<Collider2D>().empty());
      for (const auto& r : car->_renderers) EXPECT_FLOAT_EQ(r->tint.a, GhostCar::kAlpha);
      // It wears what its driver had installed.
      const CarTemplate bike = LoadCarTemplate("dirtbike");
      auto* wheel = car->_wheels[0].hub->GetComponent<ShapeRenderer>();
      ASSERT_NE(wheel, nullptr);
      ASSERT_EQ(bike.wheelSets.size(), 5u);
      // Set 4 is the last of the five, matching the 4 in the recorded looks. The radii of its
      // shapes are compared with those on the ghost's first wheel.
      const std::vector<Shape> best4 = ShapeRenderer::FromJson(bike.wheelSets[4].wheels[0].looks);
      ASSERT_EQ(wheel->shapes().size(), best4.size());
      for (size_t i = 0; i < best4.size(); ++i) EXPECT_EQ(wheel->shapes()[i].radius, best4[i].radius);
      // Without any renderer the tint loop above would pass without checking anything.
      EXPECT_NE(car->_renderers.size(), 0u);
    }
    EXPECT_EQ(ghost->recording().poses.empty(), false) << "recorded either way";
    EndRun();
  }
  // The setting is not part of the run objects EndRun destroys, so it is switched back on here.
  run_settings::SetShowGhost(true);
}

}  // namespace
}  // namespace rl
