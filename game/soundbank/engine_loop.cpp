// The engine: a four-cylinder four-stroke at idle-ish revs. The loop is one second that holds
// exactly 60 firings (15 whole crank cycles of four firings), so it repeats without a seam.
//   - body: a band-limited sawtooth at the firing rate, its harmonics rolled off above
//     ≈900 Hz so the redline (pitch 1.9) stays a growl rather than a buzz;
//   - firing-order pulse: each firing is a short resonant thump of the exhaust (≈150 Hz
//     ring) whose strength differs a little per cylinder, which gives the lumpy 15 Hz beat of
//     a real engine and also swells the body at every firing;
//   - a little combustion noise, band-passed and gated by the same firings.
// Stateful filters run around the loop twice (FilterLoop) so their state matches at the seam.
#include <array>
#include <cmath>

#include "game/soundbank/makers.h"

namespace rl::soundbank {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kFiringPeriod = kEngineLoopSamples / static_cast<int>(kEngineFiringHz);  // 735
constexpr std::array<float, 4> kCylinderStrength = {1.0f, 0.7f, 0.9f, 0.6f};
constexpr std::array<int, 4> kCylinderLag = {0, 9, -5, 4};  // samples: uneven firing
}  // namespace

synth::Buffer MakeEngineLoop() {
  const int n = kEngineLoopSamples;
  synth::Buffer body(n, 0.0f), thump(n, 0.0f), gate(n, 0.0f), noise(n, 0.0f);

  // Harmonics of the firing rate: one firing period is computed and tiled, since every
  // partial completes whole cycles in it.
  for (int k = 1; k * kEngineFiringHz < 4000; ++k) {
    double f = k * kEngineFiringHz;
    double roll = 1.0 / (1.0 + (f / 900.0) * (f / 900.0));
    double a = roll / k;
    double phase = 0.37 * k * k;  // spread the partials' phases: no needle-sharp peak
    for (int i = 0; i < kFiringPeriod; ++i)
      body[i] += static_cast<float>(a * std::sin(kTwoPi * k * i / kFiringPeriod + phase));
  }
  for (int i = kFiringPeriod; i < n; ++i) body[i] = body[i - kFiringPeriod];

  // Per-firing shapes, wrapped so the last firing's tail lands at the start.
  synth::Buffer ring(static_cast<size_t>(kFiringPeriod * 2), 0.0f);
  synth::Buffer swell(ring.size(), 0.0f);
  for (size_t i = 0; i < ring.size(); ++i) {
    double t = static_cast<double>(i) / synth::kSampleRate;
    double attack = std::min(1.0, t / 0.0008);
    ring[i] = static_cast<float>(attack * std::exp(-t / 0.0045) * std::sin(kTwoPi * 150.0 * t));
    swell[i] = static_cast<float>(attack * std::exp(-t / 0.007));
  }
  synth::FadeEdges(ring, 0, 0.002f);
  synth::FadeEdges(swell, 0, 0.002f);
  const int firings = n / kFiringPeriod;
  for (int j = 0; j < firings; ++j) {
    int c = j % 4;
    int64_t at = static_cast<int64_t>(j) * kFiringPeriod + kCylinderLag[c];
    synth::MixInto(thump, ring, at, kCylinderStrength[c], /*wrap=*/true);
    synth::MixInto(gate, swell, at, kCylinderStrength[c], /*wrap=*/true);
  }

  synth::NoiseSource white(0xE9613u);
  for (float& x : noise) x = white.Next();
  synth::Biquad rasp = synth::Biquad::BandPass(700, 0.8f);
  synth::FilterLoop(noise, rasp);

  synth::Buffer out(n);
  for (int i = 0; i < n; ++i) {
    float g = gate[i];
    out[i] = body[i] * (0.5f + 0.8f * g) + 0.8f * thump[i] + 0.35f * noise[i] * (0.25f + g);
  }
  synth::Biquad tone = synth::Biquad::LowPass(2400, 0.6f);
  synth::FilterLoop(out, tone);
  synth::Biquad dc = synth::Biquad::HighPass(25, 0.7f);
  synth::FilterLoop(out, dc);
  synth::NormalizePeak(out, 0.8f);
  return out;
}

}  // namespace rl::soundbank
