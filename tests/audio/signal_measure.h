#pragma once
// Measurements the audio tests listen with: level, pitch (zero crossings) and loop seams.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace rl::testing {

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = static_cast<size_t>(-1)) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double acc = 0;
  for (size_t i = from; i < to; ++i) acc += static_cast<double>(s[i]) * s[i];
  return std::sqrt(acc / static_cast<double>(to - from));
}

inline float PeakOf(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

// Sign changes per second; for a pure tone twice its frequency.
inline double ZeroCrossingsPerSecond(const std::vector<float>& s, int rate) {
  size_t n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return static_cast<double>(n) * rate / static_cast<double>(std::max<size_t>(1, s.size()));
}

// Amplitude of the `hz` component of s[from, to) (Goertzel; 1.0 for a full-scale sine).
inline double ToneLevel(const std::vector<float>& s, double hz, int rate, size_t from = 0,
                        size_t to = static_cast<size_t>(-1)) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double w = 6.283185307179586 * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (size_t i = from; i < to; ++i) {
    double s0 = s[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(to - from);
}

// The strongest frequency between lo and hi (in `step` Hz steps) in s[from, to).
inline double DominantHz(const std::vector<float>& s, int rate, double lo, double hi, double step,
                         size_t from = 0, size_t to = static_cast<size_t>(-1)) {
  double best = lo, level = -1;
  for (double f = lo; f <= hi; f += step) {
    double l = ToneLevel(s, f, rate, from, to);
    if (l > level) level = l, best = f;
  }
  return best;
}

struct SeamReport {
  double seamJump = 0;     // |first - last|
  double typicalJump = 0;  // 99th percentile of adjacent-sample jumps inside the loop
};

// A seamless loop's last sample leads into its first like any two neighbours inside it.
inline SeamReport MeasureSeam(const std::vector<float>& s) {
  SeamReport r;
  if (s.size() < 2) return r;
  std::vector<float> d(s.size() - 1);
  for (size_t i = 1; i < s.size(); ++i) d[i - 1] = std::fabs(s[i] - s[i - 1]);
  size_t k = d.size() * 99 / 100;
  std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(k), d.end());
  r.typicalJump = d[k];
  r.seamJump = std::fabs(s.front() - s.back());
  return r;
}

}  // namespace rl::testing
