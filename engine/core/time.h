#pragma once
// Frame and physics time. Scaled time stops while `timeScale` is 0 (a paused run); unscaled
// and real time keep going so that pause windows and fades still animate. Inside a fixed step
// `deltaTime()` is the fixed step, as physics code expects.
#include <cstdint>

namespace rl {

class Time {
 public:
  static float deltaTime() { return in_fixed_step_ ? fixed_delta_ : delta_; }
  static float unscaledDeltaTime() { return unscaled_delta_; }
  static float timeScale() { return time_scale_; }
  static void SetTimeScale(float s) { time_scale_ = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return fixed_delta_; }
  static void SetFixedDeltaTime(float dt) { fixed_delta_ = dt > 0 ? dt : fixed_delta_; }
  static double time() { return time_; }              // scaled seconds since start
  static double unscaledTime() { return unscaled_time_; }
  static double realtimeSinceStartup() { return unscaled_time_; }
  // Wall-clock seconds since the application started, from a steady clock. The frame times
  // above are capped per frame and made up by a headless loop, so they are no measure of how
  // long the game really ran. Tests may put in a clock of their own (null: the system's).
  static double steadyTimeSinceStartup() { return SteadyNow() - steady_start_; }
  using SteadyClock = double (*)();
  static void SetSteadyClock(SteadyClock clock) { steady_clock_ = clock; }
  static double fixedTime() { return fixed_time_; }
  static int64_t frameCount() { return frame_count_; }
  static bool inFixedStep() { return in_fixed_step_; }
  // Fraction of a fixed step elapsed since the last physics step; used to interpolate bodies.
  static float fixedInterpolation() { return interpolation_; }
  static int targetFrameRate() { return target_frame_rate_; }
  static void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

  // Driven by the application loop only.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void SetInterpolation(float a) { interpolation_ = a; }
  static float maximumDeltaTime() { return max_delta_; }

 private:
  static inline float delta_ = 0, unscaled_delta_ = 0, time_scale_ = 1, fixed_delta_ = 1.0f / 60;
  static inline double time_ = 0, unscaled_time_ = 0, fixed_time_ = 0;
  static inline int64_t frame_count_ = 0;
  static inline bool in_fixed_step_ = false;
  static inline float interpolation_ = 0;
  static inline int target_frame_rate_ = -1;
  static inline float max_delta_ = 0.1f;
  static inline SteadyClock steady_clock_ = nullptr;
  static inline double steady_start_ = 0;
  static double SteadyNow();
};

}  // namespace rl
