// The game's sounds, listened to by measurement: every clip is audible and never clips, the
// loops have no seam, the music is long enough, and each effect has the shape it promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "game/soundbank/makers.h"
#include "game/soundbank/song_slices.h"
#include "game/soundbank/soundbank.h"
#include "tests/audio/signal_measure.h"

namespace rl {
namespace {

constexpr int kRate = 44100;

std::vector<std::shared_ptr<AudioClip>> AllClips() {
  std::vector<std::shared_ptr<AudioClip>> all = {soundbank::EngineLoop(), soundbank::Coin(),
                                                 soundbank::Fuel(), soundbank::Cup(),
                                                 soundbank::Click(), soundbank::Thud()};
  for (auto& t : soundbank::MenuTracks()) all.push_back(t);
  for (auto& t : soundbank::LevelTracks()) all.push_back(t);
  return all;
}

std::vector<std::shared_ptr<AudioClip>> Loops() {
  std::vector<std::shared_ptr<AudioClip>> loops = {soundbank::EngineLoop()};
  for (auto& t : soundbank::MenuTracks()) loops.push_back(t);
  for (auto& t : soundbank::LevelTracks()) loops.push_back(t);
  return loops;
}

// With nobody listening (a headless run's silent audio) the effects are not synthesised: each
// is silence of its real length, which sources still time; a listener later gets the real one.
TEST(SoundbankTest, WithNobodyListeningEffectsAreSilenceOfTheirLength) {
  struct Case {
    const char* name;
    std::shared_ptr<AudioClip> (*get)();
  };
  const Case cases[] = {{"engine", soundbank::EngineLoop}, {"coin", soundbank::Coin},
                        {"fuel", soundbank::Fuel},         {"cup", soundbank::Cup},
                        {"click", soundbank::Click},       {"stunt", soundbank::Stunt},
                        {"thud", soundbank::Thud}};
  auto peak = [](const AudioClip& c) {
    float p = 0;
    for (int64_t i = 0; i < c.frames(); ++i) p = std::max(p, std::fabs(c.Sample(i)));
    return p;
  };
  std::vector<std::shared_ptr<AudioClip>> quiet;
  {
    TestRuntime rt;
    AudioModule::Current()->CloseDevice();
    for (const Case& c : cases) quiet.push_back(c.get());
  }
  TestRuntime rt;  // listening
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto heard = cases[i].get();
    ASSERT_NE(quiet[i], nullptr);
    EXPECT_NE(quiet[i], heard);
    EXPECT_EQ(quiet[i]->frames(), heard->frames());
    EXPECT_EQ(peak(*quiet[i]), 0.0f);
    EXPECT_GT(peak(*heard), 0.1f);
  }
}

TEST(SoundbankTest, EveryClipIsKeptAs16BitSamples) {
  // Floats would double what the songs hold in memory for no difference the player hears.
  for (const auto& c : AllClips()) {
    EXPECT_EQ(c->format(), AudioClip::Format::Int16) << c->name();
    EXPECT_EQ(c->dataBytes(), static_cast<size_t>(c->frames()) * sizeof(int16_t)) << c->name();
  }
}

TEST(SoundbankTest, EveryClipIsMonoAudibleAndNeverClips) {
  std::set<std::string> names;
  for (const auto& c : AllClips()) {
    SCOPED_TRACE(c->name());
    ASSERT_NE(c, nullptr);
    names.insert(c->name());
    EXPECT_EQ(c->channels(), 1);
    EXPECT_EQ(c->sampleRate(), kRate);
    std::vector<float> s = c->ToFloat();
    EXPECT_LT(testing::PeakOf(s), 1.0f);
    EXPECT_GT(testing::Rms(s), 0.03);
  }
  EXPECT_EQ(names.size(), 11u);
}

TEST(SoundbankTest, ClipsAreMadeOnceAndShared) {
  soundbank::Warm();
  EXPECT_EQ(soundbank::EngineLoop(), soundbank::EngineLoop());
  EXPECT_EQ(soundbank::MenuTracks()[1], soundbank::MenuTracks()[1]);
  // A fresh render is the same sound: nothing depends on the boot.
  // (The clip keeps 16-bit samples: equal to within one step of them.)
  auto again = soundbank::MakeEngineLoop();
  auto kept = soundbank::EngineLoop()->ToFloat();
  ASSERT_EQ(again.size(), kept.size());
  float worst = 0;
  for (size_t i = 0; i < again.size(); ++i) worst = std::max(worst, std::fabs(again[i] - kept[i]));
  EXPECT_LE(worst, 1.0f / 32767);
}

// A song is megabytes of samples, kept as 16-bit while its floats are let go page by page:
// every sample of the render arrives, to within one 16-bit step.
TEST(SoundbankTest, ASongKeepsEverySampleOfItsRender) {
  const auto kept = soundbank::MenuTracks()[1]->ToFloat();
  const auto again = synth::RenderLoop(soundbank::MakeSong(soundbank::Tune::MenuPorch));
  ASSERT_EQ(again.size(), kept.size());
  ASSERT_GT(kept.size(), 1000000u);
  float worst = 0;
  for (size_t i = 0; i < again.size(); ++i) worst = std::max(worst, std::fabs(again[i] - kept[i]));
  EXPECT_LE(worst, 1.0f / 32767);
}

// The page makes the songs a slice at a time between frames, one look at the clock after each
// piece: the songs it gets are the ones rendered in one go, every 16-bit sample, in the
// group's order and under their names.
TEST(SoundbankTest, TheSongsMadeInSlicesAreTheSongsMadeAtOnce) {
  soundbank::SongSlices slices(soundbank::SongGroup::Menu);
  int calls = 0;
  // A deadline already past: one piece per call, the finest the page ever slices.
  while (!slices.Advance(soundbank::SongSlices::Clock::now())) ++calls;
  const auto sliced = slices.Take();
  EXPECT_GT(calls, 100);
  const soundbank::Tune tunes[] = {soundbank::Tune::MenuSunday, soundbank::Tune::MenuPorch};
  ASSERT_EQ(sliced.size(), std::size(tunes));
  for (size_t k = 0; k < sliced.size(); ++k) {
    SCOPED_TRACE(sliced[k]->name());
    EXPECT_EQ(sliced[k]->name(), soundbank::MenuTracks()[k]->name());
    const auto at_once = soundbank::Clip("at_once", synth::RenderLoop(soundbank::MakeSong(tunes[k])));
    ASSERT_EQ(sliced[k]->frames(), at_once->frames());
    int64_t differ = 0;
    for (int64_t i = 0; i < at_once->frames(); ++i) differ += sliced[k]->Sample(i) != at_once->Sample(i);
    EXPECT_EQ(differ, 0);
  }
}

TEST(SoundbankTest, LoopsFlowFromTheirLastSampleIntoTheirFirst) {
  for (const auto& c : Loops()) {
    SCOPED_TRACE(c->name());
    auto seam = testing::MeasureSeam(c->ToFloat());
    EXPECT_LE(seam.seamJump, seam.typicalJump);
    EXPECT_GT(seam.typicalJump, 0.0);
  }
}

TEST(SoundbankTest, MusicTracksAreLongDistinctLoops) {
  auto menu = soundbank::MenuTracks();
  auto level = soundbank::LevelTracks();
  ASSERT_EQ(menu.size(), 2u);
  ASSERT_EQ(level.size(), 3u);
  std::set<int64_t> lengths;
  for (auto* list : {&menu, &level})
    for (const auto& t : *list) {
      SCOPED_TRACE(t->name());
      EXPECT_GE(t->length(), 30.0f);
      lengths.insert(t->frames());
    }
  EXPECT_EQ(lengths.size(), 5u);  // different tempi and forms, not one tune five times
}

TEST(SoundbankTest, EngineHumsNearSixtyHertzWithAFiringOrderBeat) {
  std::vector<float> s = soundbank::EngineLoop()->ToFloat();
  double f = testing::DominantHz(s, kRate, 20, 400, 1);
  EXPECT_GE(f, 55);
  EXPECT_LE(f, 70);
  // Cylinders that fire unevenly put energy at the crank-cycle harmonics (15 Hz apart),
  // well under the firing tone but clearly there.
  double firing = testing::ToneLevel(s, soundbank::kEngineFiringHz, kRate);
  double lump = testing::ToneLevel(s, 75, kRate) + testing::ToneLevel(s, 45, kRate);
  EXPECT_GT(lump, firing * 0.02);
  EXPECT_LT(lump, firing * 0.8);
  // Sawtooth-rich: the harmonics up to a few hundred hertz carry real weight.
  EXPECT_GT(testing::ToneLevel(s, 180, kRate), firing * 0.1);
}

TEST(SoundbankTest, EngineThroughASourceFollowsPitchFromIdleToRedline) {
  for (float pitch : {0.8f, 1.0f, 1.9f}) {
    SCOPED_TRACE(pitch);
    TestRuntime rt;
    rt.NewScene();
    auto* audio = rt.app().FindModule<AudioModule>();
    audio->SetCaptureEnabled(true);
    auto* src = rt.world().CreateObject("Engine")->AddComponent<AudioSource>();
    src->clip = soundbank::EngineLoop();
    src->loop = true;
    src->pitch = pitch;
    src->Play();
    rt.Frames(90);  // 1.5 s: the loop point is crossed
    const auto& heard = audio->CapturedSamples();
    ASSERT_EQ(heard.size(), 90u * 735u);
    double f = testing::DominantHz(heard, kRate, 20, 400, 0.5);
    EXPECT_NEAR(f, soundbank::kEngineFiringHz * pitch, 2.0);
    EXPECT_LT(testing::PeakOf(heard), 1.0f);
    // Looping through OpenAL leaves no step at the clip's end either: no jump in what is
    // heard is larger than the clip's own largest step, scaled by how fast it is played.
    float biggest = 0;
    for (size_t i = 1; i < heard.size(); ++i) biggest = std::max(biggest, std::fabs(heard[i] - heard[i - 1]));
    std::vector<float> pure = soundbank::EngineLoop()->ToFloat();
    float biggest_in_clip = 0;
    for (size_t i = 1; i < pure.size(); ++i)
      biggest_in_clip = std::max(biggest_in_clip, std::fabs(pure[i] - pure[i - 1]));
    EXPECT_LE(biggest, biggest_in_clip * std::max(1.0f, pitch) * 1.3f);
  }
}

TEST(SoundbankTest, EffectsHaveTheirShapes) {
  auto coin = soundbank::Coin()->ToFloat();
  double first = testing::DominantHz(coin, kRate, 400, 2000, 2, 0, 3000);
  double second = testing::DominantHz(coin, kRate, 400, 2000, 2, 6000, 12000);
  EXPECT_NEAR(first, 988, 15);    // B5
  EXPECT_NEAR(second, 1319, 15);  // then E6

  auto cup = soundbank::Cup()->ToFloat();
  double n1 = testing::DominantHz(cup, kRate, 300, 1200, 2, 500, 6000);
  double n2 = testing::DominantHz(cup, kRate, 300, 1200, 2, 7500, 13000);
  double n3 = testing::DominantHz(cup, kRate, 300, 1200, 2, 15000, 30000);
  EXPECT_NEAR(n1, 523, 8);  // C5, E5, G5
  EXPECT_NEAR(n2, 659, 8);
  EXPECT_NEAR(n3, 784, 8);

  auto fuel = soundbank::Fuel()->ToFloat();
  double early = testing::ZeroCrossingsPerSecond({fuel.begin() + 11000, fuel.begin() + 15000}, kRate);
  double late = testing::ZeroCrossingsPerSecond({fuel.begin() + 24000, fuel.begin() + 28000}, kRate);
  EXPECT_GT(late, early * 1.5);  // the sweep rises

  auto click = soundbank::Click();
  EXPECT_LT(click->length(), 0.05f);
  EXPECT_LT(testing::PeakOf(click->ToFloat()), testing::PeakOf(coin));  // soft

  // A landing's thud: short, low (the sweep settles near 42 Hz) and dying away, no ring.
  auto thud = soundbank::Thud()->ToFloat();
  EXPECT_LT(thud.size(), static_cast<size_t>(kRate / 2));
  EXPECT_LT(testing::DominantHz(thud, kRate, 30, 400, 1, kRate * 6 / 100, kRate * 25 / 100), 70);
  const double head = testing::Rms(thud, 0, kRate / 10);
  const double tail = testing::Rms(thud, thud.size() - kRate / 10, thud.size());
  EXPECT_LT(tail, head * 0.15);
}

}  // namespace
}  // namespace rl
