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
