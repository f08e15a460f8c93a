// Envelopes, filters and mixing (the oscillators are inline in synth.h). Band-limiting uses
// PolyBLEP: the naive saw/square jump is smoothed by a two-sample polynomial residual, which
// removes most aliasing at the cost of a little top-octave roll-off — fine for a game mix.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace rl::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractions give pitches in between.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

int64_t SecondsToSamples(double seconds) { return std::llround(seconds * kSampleRate); }

Oscillator::Oscillator(Wave wave, float pulseWidth, uint32_t seed)
    : wave_(wave), pulse_width_(std::clamp(pulseWidth, 0.05f, 0.95f)), noise_(seed ? seed : 1) {}

// With attack 0.1, decay 0.2 and sustain 0.5, the level at t = 0.2 is halfway through the decay:
// 0.75. The small floors on attack and release prevent division by zero.
float Adsr::Level(float t, float gate) const {
  if (t < 0) return 0;
  auto held = [&](float u) {
    float a = std::max(attack, 1e-4f);
    if (u < a) return u / a;
    u -= a;
    if (decay > 0 && u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  float r = std::max(release, 1e-4f);
  // The release starts from the level reached at the gate, so a note let go at half its attack
  // fades from 0.5 without a jump.
  float from = held(gate);
  float u = (t - gate) / r;
  return u >= 1.0f ? 0.0f : from * (1.0f - u);
}

// Only the coefficient changes, so the cutoff can be swept in the middle of a note.
void OnePoleLowPass::SetCutoff(float hz) {
  hz = std::clamp(hz, 1.0f, 0.49f * kSampleRate);
  a_ = 1.0f - static_cast<float>(std::exp(-kTwoPi * hz / kSampleRate));
}

namespace {
struct RbjCoeffs {
  double cosw, alpha;
};
// The clamps keep the angle between 0 and pi and q above zero, so alpha is positive and the
// callers' a0 exceeds 1.
RbjCoeffs Rbj(float hz, float q) {
  double w = kTwoPi * std::clamp(hz, 1.0f, 0.49f * kSampleRate) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.01f))};
}
}  // namespace

// Coefficients are divided by a0 here, so Process needs no division. A constant input passes at
// gain 1.
Biquad Biquad::LowPass(float hz, float q) {
  auto [c, al] = Rbj(hz, q);
  double a0 = 1 + al;
  Biquad b;
  b.b0_ = static_cast<float>((1 - c) / 2 / a0);
  b.b1_ = static_cast<float>((1 - c) / a0);
  b.b2_ = b.b0_;
  b.a1_ = static_cast<float>(-2 * c / a0);
  b.a2_ = static_cast<float>((1 - al) / a0);
  return b;
}

// The b terms sum to zero, so a constant input is blocked.
Biquad Biquad::HighPass(float hz, float q) {
  auto [c, al] = Rbj(hz, q);
  double a0 = 1 + al;
  Biquad b;
  b.b0_ = static_cast<float>((1 + c) / 2 / a0);
  b.b1_ = static_cast<float>(-(1 + c) / a0);
  b.b2_ = b.b0_;
  b.a1_ = static_cast<float>(-2 * c / a0);
  b.a2_ = static_cast<float>((1 - al) / a0);
  return b;
}

// The gain at `hz` is 1 whatever q is; q sets the width.
Biquad Biquad::BandPass(float hz, float q) {
  auto [c, al] = Rbj(hz, q);
  double a0 = 1 + al;
  Biquad b;
  b.b0_ = static_cast<float>(al / a0);
  b.b1_ = 0;
  b.b2_ = static_cast<float>(-al / a0);
  b.a1_ = static_cast<float>(-2 * c / a0);
  b.a2_ = static_cast<float>((1 - al) / a0);
  return b;
}

float Biquad::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be moved before the newer one is overwritten. This history ties a filter
  // to one stream.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void MixInto(Buffer& dst, const Buffer& src, int64_t offset, float gain, bool wrap) {
  const int64_t n = static_cast<int64_t>(dst.size());
  if (n == 0) return;
  if (wrap) {
    // The second modulo handles negative offsets: with n = 100, -30 starts at 70. A source longer
    // than `dst` goes round again and adds up.
    int64_t j = ((offset % n) + n) % n;
    for (float s : src) {
      dst[static_cast<size_t>(j)] += s * gain;
      if (++j == n) j = 0;
    }
    return;
  }
  for (size_t i = 0; i < src.size(); ++i) {
    int64_t j = offset + static_cast<int64_t>(i);
    if (j >= 0 && j < n) dst[static_cast<size_t>(j)] += src[i] * gain;
  }
}

float Peak(const Buffer& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

float Rms(const Buffer& b) {
  if (b.empty()) return 0;
  double s = 0;
  for (float x : b) s += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(s / static_cast<double>(b.size())));
}

void NormalizePeak(Buffer& b, float peak) {
  float p = Peak(b);
  // Silence stays as it is, since scaling it would divide by zero.
  if (p <= 0) return;
  float k = peak / p;
  for (float& x : b) x *= k;
}

void FadeEdges(Buffer& b, float fadeInSeconds, float fadeOutSeconds) {
  const size_t n = b.size();
  size_t in = std::min(n, static_cast<size_t>(std::max<int64_t>(0, SecondsToSamples(fadeInSeconds))));
  size_t out = std::min(n, static_cast<size_t>(std::max<int64_t>(0, SecondsToSamples(fadeOutSeconds))));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Runs backwards from the end: a fade of 4 samples scales the last four by 0.75, 0.5, 0.25 and
  // 0. In a short buffer both fades may overlap and multiply.
  for (size_t i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace rl::synth
