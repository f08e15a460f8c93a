#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace rl {

void Time::Reset() {
  delta_ = unscaled_delta_ = 0;
  time_scale_ = 1;
  fixed_delta_ = 1.0f / 60;
  time_ = unscaled_time_ = fixed_time_ = 0;
  frame_count_ = 0;
  in_fixed_step_ = false;
  interpolation_ = 0;
  target_frame_rate_ = -1;
  steady_start_ = SteadyNow();
}

double Time::SteadyNow() {
  if (steady_clock_) return steady_clock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Time::BeginFrame(float unscaledDelta) {
  // A long stall (a debugger, a slow load) must not turn into a burst of physics steps.
  unscaled_delta_ = std::clamp(unscaledDelta, 0.0f, max_delta_);
  delta_ = unscaled_delta_ * time_scale_;
  unscaled_time_ += unscaled_delta_;
  time_ += delta_;
  ++frame_count_;
}

void Time::BeginFixedStep() { in_fixed_step_ = true; }

void Time::EndFixedStep() {
  in_fixed_step_ = false;
  fixed_time_ += fixed_delta_;
}

}  // namespace rl
