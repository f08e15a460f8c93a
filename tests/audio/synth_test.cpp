// The synthesiser's building blocks, measured: pitch, envelope shape, filtering, and the
// loop renderer's promise that a loop has its exact length and no seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "tests/audio/signal_measure.h"

namespace rl {
namespace {

using namespace synth;

Buffer Sound(Oscillator osc, float hz, double seconds) {
  Buffer b(static_cast<size_t>(SecondsToSamples(seconds)));
  for (float& x : b) x = osc.Next(hz);
  return b;
}

TEST(SynthTest, OscillatorsSoundAtTheirFrequencyWithinRange) {
  struct Case {
    Wave wave;
    float hz;
  };
  const Case cases[] = {{Wave::Sine, 220}, {Wave::Saw, 110}, {Wave::Square, 440},
                        {Wave::Triangle, 330}, {Wave::Saw, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wave));
    SCOPED_TRACE(c.hz);
    Buffer b = Sound(Oscillator(c.wave), c.hz, 1.0);
    EXPECT_NEAR(testing::ZeroCrossingsPerSecond(b, kSampleRate), 2 * c.hz, 2 * c.hz * 0.02 + 2);
    EXPECT_LE(Peak(b), 1.15f);  // PolyBLEP overshoots a little, never wildly
    EXPECT_GT(Rms(b), 0.4f);
  }
}

TEST(SynthTest, BandLimitedSawIsSmootherThanANaiveOne) {
  // At 3 kHz a naive saw's jump is a full 2.0 each period; band-limiting spreads it out.
  Buffer b = Sound(Oscillator(Wave::Saw), 3000, 0.1);
  float biggest = 0;
  for (size_t i = 1; i < b.size(); ++i) biggest = std::max(biggest, std::fabs(b[i] - b[i - 1]));
  EXPECT_LT(biggest, 1.6f);
}

TEST(SynthTest, NoiseIsDeterministicAndCentred) {
  NoiseSource a(7), b(7);
  double sum = 0;
  for (int i = 0; i < 44100; ++i) {
    float x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_LE(std::fabs(x), 1.0f);
    sum += x;
  }
  EXPECT_NEAR(sum / 44100, 0.0, 0.02);
}

TEST(SynthTest, AdsrFollowsItsSegmentsAndEndsAtZero) {
  Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, gate, level;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},  {0.2f, 1.0f, 0.75f},
      {0.5f, 1.0f, 0.5f},  {1.2f, 1.0f, 0.25f}, {1.4f, 1.0f, 0.0f},  {9.0f, 1.0f, 0.0f},
      // released during the attack: the release starts from where the attack had got to
      {0.05f, 0.05f, 0.5f}, {0.25f, 0.05f, 0.25f}, {-1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t=" << c.t << " gate=" << c.gate);
    EXPECT_NEAR(e.Level(c.t, c.gate), c.level, 1e-4f);
  }
  EXPECT_FLOAT_EQ(e.Length(1.0f), 1.4f);
}

TEST(SynthTest, LowPassKeepsTheBassAndCutsTheTreble) {
  for (bool biquad : {false, true}) {
    SCOPED_TRACE(biquad);
    auto pass = [&](float hz) {
      Buffer b = Sound(Oscillator(Wave::Sine), hz, 0.5);
      OnePoleLowPass one(500);
      Biquad two = Biquad::LowPass(500);
      for (float& x : b) x = biquad ? two.Process(x) : one.Process(x);
      return testing::Rms(b, b.size() / 2);
    };
    EXPECT_GT(pass(100), 0.6);
    EXPECT_LT(pass(8000), biquad ? 0.01 : 0.08);
  }
  Buffer hum = Sound(Oscillator(Wave::Sine), 100, 0.5);
  Biquad hp = Biquad::HighPass(2000);
  for (float& x : hum) x = hp.Process(x);
  EXPECT_LT(testing::Rms(hum, hum.size() / 2), 0.01);
}

TEST(SynthTest, MixIntoWrapsPastTheEndOnlyWhenAsked) {
  Buffer src{1, 2, 3, 4};
  Buffer cut(6, 0.0f), wrapped(6, 0.0f), before(6, 0.0f);
  MixInto(cut, src, 4, 0.5f);
  MixInto(wrapped, src, 4, 0.5f, true);
  MixInto(before, src, -1, 1.0f, true);
  EXPECT_EQ(cut, (Buffer{0, 0, 0, 0, 0.5f, 1}));
  EXPECT_EQ(wrapped, (Buffer{1.5f, 2, 0, 0, 0.5f, 1}));
  EXPECT_EQ(before, (Buffer{2, 3, 4, 0, 0, 1}));
}

TEST(SynthTest, FilterLoopLeavesNoStepAtTheSeam) {
  // Noise riding on a DC level through a low-pass, once naively and once around the loop
  // twice: the naive pass starts from zero state, far from the level the loop ends at.
  Buffer raw(20000);
  NoiseSource n(3);
  for (float& x : raw) x = 0.5f + 0.5f * n.Next();
  Buffer naive = raw, looped = raw;
  OnePoleLowPass a(200), b(200);
  for (float& x : naive) x = a.Process(x);
  FilterLoop(looped, b);
  auto good = testing::MeasureSeam(looped);
  EXPECT_LE(good.seamJump, good.typicalJump);
  auto bad = testing::MeasureSeam(naive);
  EXPECT_GT(bad.seamJump, 10 * bad.typicalJump);
}

TEST(SynthTest, SeamMeasureFlagsALoopCutMidCycle) {
  // The seam check the soundbank relies on must see a real click: 440 Hz does not fit a
  // whole number of cycles into 1000 samples, 441 Hz fits ten.
  auto loop = [](float hz) {
    Buffer b(1000);
    Oscillator o(Wave::Sine);
    for (float& x : b) x = o.Next(hz);
    return testing::MeasureSeam(b);
  };
  auto cut = loop(440 * 1.37f);
  EXPECT_GT(cut.seamJump, 2 * cut.typicalJump);
  auto whole = loop(441);
  EXPECT_LE(whole.seamJump, whole.typicalJump);
}

TEST(SynthTest, RenderLoopHasItsExactLengthAndWrapsTails) {
  Song s;
  s.bpm = 120;
  s.bars = 2;  // 4 s
  Track pad;
  pad.instrument.wave = Wave::Triangle;
  pad.instrument.env = Adsr{0.01f, 0.1f, 0.8f, 1.0f};
  pad.notes = {{7.5f, 0.5f, 60, 1}};  // last half-beat, with a one-second release
  s.tracks.push_back(pad);
  s.drums = Repeat(std::vector<Hit>{{0, Drum::Kick, 1}, {1, Drum::HiHat, 0.5f}}, 2, 4);
  Buffer b = RenderLoop(s);
  ASSERT_EQ(static_cast<int64_t>(b.size()), s.lengthSamples());
  EXPECT_EQ(b.size(), 4u * 44100u);
  EXPECT_NEAR(Peak(b), s.peak, 1e-5f);
  // The pad's release sounds at the start of the loop (no kick on beats 0.5..1).
  EXPECT_GT(testing::Rms(b, 22050 + 5000, 44100), 0.01);
  auto seam = testing::MeasureSeam(b);
  EXPECT_LE(seam.seamJump, seam.typicalJump);
}

// A note rendered once for all its repeats still sounds at each repeat's own time and
// velocity, and notes of another pitch, length or voice are rendered on their own.
TEST(SynthTest, RenderLoopPlacesEveryRepeatAtItsOwnTimeAndVelocity) {
  Song s;
  s.bpm = 120;
  s.bars = 2;  // 8 beats, 4 s
  Track keys;
  keys.instrument.wave = Wave::Triangle;
  keys.instrument.env = Adsr{0.01f, 0.1f, 0.8f, 0.2f};
  keys.gain = 0.7f;
  keys.notes = {{0, 1, 60, 1.0f}, {2, 1, 67, 0.8f}, {4, 1, 60, 0.5f}, {6, 2, 60, 0.9f}};
  Track bass = keys;
  bass.instrument.wave = Wave::Saw;
  bass.notes = {{1, 1, 60, 1.0f}, {5, 1, 60, 0.3f}};
  s.tracks = {keys, bass};
  s.drums = {{3, Drum::Kick, 1}, {7, Drum::Kick, 1}, {7.5f, Drum::Kick, 0.5f}};
  s.drumGain = 0.6f;

  Buffer want(static_cast<size_t>(s.lengthSamples()), 0.0f);
  const double spb = s.secondsPerBeat() * kSampleRate;
  for (const Track& tr : s.tracks)
    for (const Note& n : tr.notes)
      MixInto(want, RenderNote(tr.instrument, n.midi, static_cast<float>(std::llround(n.beats * spb)) / kSampleRate, 1.0f),
              std::llround(n.beat * spb), tr.gain * n.velocity, true);
  for (const Hit& h : s.drums)
    MixInto(want, RenderDrum(h.drum, h.velocity), std::llround(h.beat * spb), s.drumGain, true);
  double sum = 0;
  for (float x : want) sum += x;
  for (float& x : want) x -= static_cast<float>(sum / static_cast<double>(want.size()));
  NormalizePeak(want, s.peak);

  const Buffer got = RenderLoop(s);
  ASSERT_EQ(got.size(), want.size());
  float worst = 0;
  for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::fabs(got[i] - want[i]));
  EXPECT_LT(worst, 1e-5f);
}

// The page makes its songs a slice at a time between frames: whatever the slices, every
// sample is the one the song made at once has. The song has what a slice can fall inside: a
// long swept, detuned note with vibrato (its render resumes mid-note), repeats to mix, drums,
// and the passes over the whole mix (centring, level).
TEST(SynthTest, ALoopMadeInSlicesHasEverySampleOfTheLoopMadeAtOnce) {
  Song s;
  s.bpm = 150;
  s.bars = 2;  // 3.2 s
  Track lead;
  lead.instrument.wave = Wave::Saw;
  lead.instrument.unison = 3;
  lead.instrument.detuneCents = 9;
  lead.instrument.vibratoHz = 5;
  lead.instrument.vibratoCents = 10;
  lead.instrument.cutoffEnvHz = 1500;
  lead.instrument.octaveMix = 0.4f;
  lead.instrument.env = Adsr{0.02f, 0.3f, 0.6f, 0.5f};
  lead.notes = {{0, 5.5f, 57, 0.9f}, {6, 1, 64, 0.7f}, {7, 1, 64, 0.4f}};
  s.tracks.push_back(lead);
  s.drums = Repeat(std::vector<Hit>{{0, Drum::Kick, 1}, {0.5f, Drum::HiHat, 0.4f}, {1, Drum::Snare, 0.8f}}, 2, 4);
  const Buffer whole = RenderLoop(s);
  ASSERT_EQ(static_cast<int64_t>(whole.size()), s.lengthSamples());

  // One sample at a time, around the note renderer's block of 32, odd sizes, and a slice longer
  // than any note.
  for (int64_t slice : {int64_t{1}, int64_t{31}, int64_t{32}, int64_t{33}, int64_t{1000}, int64_t{4097},
                        int64_t{200000}}) {
    SCOPED_TRACE(slice);
    LoopRender render(s);
    int64_t slices = 0;
    while (!render.Advance(slice)) ++slices;
    EXPECT_GT(slices, 0) << "made at once: no slice boundary was crossed";
    const Buffer sliced = render.Take();
    ASSERT_EQ(sliced.size(), whole.size());
    size_t differ = 0, first = sliced.size();
    for (size_t i = 0; i < sliced.size(); ++i)
      if (sliced[i] != whole[i]) {
        ++differ;
        first = std::min(first, i);
      }
    EXPECT_EQ(differ, 0u) << "first different sample: " << first;
  }
}

TEST(SynthTest, RenderNoteStartsAndEndsQuietly) {
  Instrument lead;
  lead.wave = Wave::Square;
  lead.unison = 3;
  lead.detuneCents = 12;
  lead.vibratoHz = 5;
  lead.vibratoCents = 20;
  lead.cutoffEnvHz = 3000;
  Buffer b = RenderNote(lead, 72, 0.25f, 0.8f);
  EXPECT_EQ(static_cast<int64_t>(b.size()), SecondsToSamples(0.25 + lead.env.release) + 1);
  EXPECT_LT(std::fabs(b.front()), 1e-3f);
  EXPECT_LT(std::fabs(b.back()), 1e-3f);
  EXPECT_GT(Rms(b), 0.1f);
  EXPECT_LE(Peak(b), 1.0f);
}

TEST(SynthTest, UnisonKeepsTheFundamentalFromTheFirstCycle) {
  // Detuned copies must thicken a note, not cancel its pitch: the fundamental of a unison
  // note stays the strongest partial right after note-on.
  for (int voices : {1, 2, 3, 5}) {
    SCOPED_TRACE(voices);
    Instrument saw;
    saw.wave = Wave::Saw;
    saw.unison = voices;
    saw.detuneCents = 10;
    saw.cutoffHz = 8000;
    Buffer b = RenderNote(saw, 69, 0.2f, 1.0f);
    double hz = testing::DominantHz(b, kSampleRate, 200, 2000, 5, 500, 4500);
    EXPECT_NEAR(hz, 440, 10);
  }
}

}  // namespace
}  // namespace rl
