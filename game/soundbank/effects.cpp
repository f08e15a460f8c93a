// The short effects. Each is a few enveloped partials placed in a buffer, faded at both ends
// so none clicks when it starts or is cut.
#include <cmath>

#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
constexpr double kTwoPi = 6.283185307179586;

synth::Buffer Silence(double seconds) {
  return synth::Buffer(static_cast<size_t>(synth::SecondsToSamples(seconds)), 0.0f);
}

// A struck bell-like tone: fundamental plus bright partials, fast attack, exponential decay.
void AddChime(synth::Buffer& out, double start, double hz, double decay, float gain) {
  const int64_t from = synth::SecondsToSamples(start);
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.06}};
  for (int64_t i = from; i < static_cast<int64_t>(out.size()); ++i) {
    double t = static_cast<double>(i - from) / synth::kSampleRate;
    double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
    double s = 0;
    for (auto& p : partials) s += p[1] * std::sin(kTwoPi * hz * p[0] * t) * std::exp(-t * p[0] * 2.0);
    out[static_cast<size_t>(i)] += static_cast<float>(gain * env * s);
  }
}
}  // namespace

synth::Buffer MakeCoin() {
  // B5 then E6: the rising fourth every player reads as "got it".
  synth::Buffer out = Silence(kCoinSeconds);
  AddChime(out, 0.0, synth::MidiToHz(83), 0.06, 0.45f);
  AddChime(out, 0.075, synth::MidiToHz(88), 0.16, 0.55f);
  synth::FadeEdges(out, 0.001f, 0.03f);
  synth::NormalizePeak(out, 0.8f);
  return out;
}

synth::Buffer MakeFuel() {
  // Three glugs (bubbles: a sine whose pitch jumps up as it pops), then a rising sweep that
  // says "tank filling".
  synth::Buffer out = Silence(kFuelSeconds);
  const double glugs[][2] = {{0.0, 180}, {0.085, 150}, {0.17, 200}};
  for (auto& g : glugs) {
    int64_t from = synth::SecondsToSamples(g[0]);
    double phase = 0;
    for (int64_t i = from; i < from + synth::SecondsToSamples(0.08); ++i) {
      double t = static_cast<double>(i - from) / synth::kSampleRate;
      double hz = g[1] * (1.0 + 1.6 * t / 0.08);
      phase += hz / synth::kSampleRate;
      double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.025);
      out[static_cast<size_t>(i)] += static_cast<float>(0.8 * env * std::sin(kTwoPi * phase));
    }
  }
  synth::Oscillator sweep(synth::Wave::Square, 0.35f);
  synth::OnePoleLowPass soft(2500);
  const double start = 0.24, len = 0.45;
  int64_t from = synth::SecondsToSamples(start);
  for (int64_t i = from; i < from + synth::SecondsToSamples(len); ++i) {
    double t = static_cast<double>(i - from) / synth::kSampleRate;
    double u = t / len;
    float hz = static_cast<float>(300.0 * std::pow(4.0, u));  // two octaves up
    double env = std::min(1.0, t / 0.02) * (1.0 - u) * (1.0 - u);
    out[static_cast<size_t>(i)] += static_cast<float>(0.3 * env) * soft.Process(sweep.Next(hz));
  }
  // Bubbles are one-sided pulses: take out their DC so the glug does not push the speaker.
  synth::Biquad dc = synth::Biquad::HighPass(40.0f);
  for (float& x : out) x = dc.Process(x);
  synth::FadeEdges(out, 0.001f, 0.02f);
  synth::NormalizePeak(out, 0.8f);
  return out;
}

synth::Buffer MakeCup() {
  // C5, E5, G5 as brassy stabs, the last held with a C6 above: a small victory.
  synth::Instrument brass;
  brass.wave = synth::Wave::Saw;
  brass.unison = 3;
  brass.detuneCents = 8;
  brass.env = synth::Adsr{0.015f, 0.12f, 0.7f, 0.25f};
  brass.cutoffHz = 1400;
  brass.cutoffEnvHz = 2600;
  brass.vibratoHz = 5.5f;
  brass.vibratoCents = 10;
  synth::Buffer out = Silence(kCupSeconds);
  const double notes[][3] = {{0.0, 72, 0.12}, {0.16, 76, 0.12}, {0.32, 79, 0.7}, {0.32, 84, 0.7}};
  for (auto& n : notes) {
    // The first two are detached stabs; the last rings out.
    synth::Instrument voice = brass;
    voice.env.release = n[2] < 0.5 ? 0.05f : 0.3f;
    synth::Buffer b = synth::RenderNote(voice, static_cast<float>(n[1]), static_cast<float>(n[2]),
                                        n[1] == 84 ? 0.45f : 1.0f);
    synth::MixInto(out, b, synth::SecondsToSamples(n[0]));
  }
  synth::FadeEdges(out, 0.001f, 0.05f);
  synth::NormalizePeak(out, 0.8f);
  return out;
}

synth::Buffer MakeClick() {
  // A soft tick: a band-passed noise burst over a quick high blip, 25 ms in all.
  synth::Buffer out = Silence(kClickSeconds);
  synth::NoiseSource white(0xC11Cu);
  synth::Biquad band = synth::Biquad::BandPass(2600, 1.2f);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / synth::kSampleRate;
    double tick = band.Process(white.Next()) * std::exp(-t / 0.002);
    double blip = std::sin(kTwoPi * 1700 * t) * std::exp(-t / 0.004);
    out[i] = static_cast<float>(0.6 * tick + 0.5 * blip);
  }
  synth::FadeEdges(out, 0.0003f, 0.005f);
  synth::NormalizePeak(out, 0.5f);  // UI clicks sit under everything else
  return out;
}

synth::Buffer MakeStunt() {
  // A rising band of noise (the air rushing past) under G5, B5, D6, G6 as quick plucked
  // squares, the top one ringing: brighter and shorter than a cup, so the two never blur.
  synth::Buffer out = Silence(kStuntSeconds);
  synth::NoiseSource white(0x57u);
  synth::Biquad band = synth::Biquad::BandPass(2500, 1.5f);
  const size_t whoosh = static_cast<size_t>(synth::SecondsToSamples(0.35));
  for (size_t i = 0; i < whoosh && i < out.size(); ++i) {
    const double t = static_cast<double>(i) / synth::kSampleRate;
    const double swell = std::sin(3.14159265 * t / 0.35);
    out[i] += static_cast<float>(0.35 * band.Process(white.Next()) * swell);
  }
  synth::Instrument pluck;
  pluck.wave = synth::Wave::Square;
  pluck.env = synth::Adsr{0.004f, 0.08f, 0.5f, 0.12f};
  pluck.cutoffHz = 3200;
  pluck.cutoffEnvHz = 3000;
  const double notes[][2] = {{0.12, 79}, {0.19, 83}, {0.26, 86}, {0.33, 91}};
  for (auto& n : notes) {
    const float length = n[1] == 91 ? 0.35f : 0.06f;
    synth::Buffer b = synth::RenderNote(pluck, static_cast<float>(n[1]), length, 0.7f);
    synth::MixInto(out, b, synth::SecondsToSamples(n[0]));
  }
  synth::FadeEdges(out, 0.002f, 0.06f);
  synth::NormalizePeak(out, 0.75f);
  return out;
}

synth::Buffer MakeThud() {
  // The body of the car meeting the ground: a sine falling from 95 to 42 Hz within a few tens
  // of milliseconds (a kick drum's sweep, felt more than heard), a little second harmonic so
  // small speakers still carry it, and a short low-passed burst of noise for the dirt and the
  // springs giving. No tone that rings: a landing must never sound like a reward.
  synth::Buffer out = Silence(kThudSeconds);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / synth::kSampleRate;
    const double hz = 42 + 53 * std::exp(-t / 0.035);
    phase += hz / synth::kSampleRate;
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.11);
    out[i] += static_cast<float>(env * (0.9 * std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase)));
  }
  synth::NoiseSource white(0x7400u);
  synth::OnePoleLowPass dirt(900);
  synth::Biquad body = synth::Biquad::BandPass(220, 0.9f);
  const size_t crunch = static_cast<size_t>(synth::SecondsToSamples(0.16));
  for (size_t i = 0; i < crunch && i < out.size(); ++i) {
    const double t = static_cast<double>(i) / synth::kSampleRate;
    const float n = white.Next();
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.03);
    out[i] += static_cast<float>(env * (0.45 * dirt.Process(n) + 0.35 * body.Process(n)));
  }
  synth::Biquad dc = synth::Biquad::HighPass(25.0f);
  for (float& x : out) x = dc.Process(x);
  synth::FadeEdges(out, 0.0005f, 0.08f);
  synth::NormalizePeak(out, 0.85f);
  return out;
}

}  // namespace rl::soundbank
