/*
 * Keeps a single deadline and compares each callback's time with it.
 */
#include "engine/app/frame_pacer.h"

namespace rl {

bool FramePacer::Due(double nowMs, int targetFps) {
  if (targetFps <= 0) {
    started_ = false;
    return true;
  }
  const double period = 1000.0 / targetFps;
  if (!started_) {
    started_ = true;
    next_ = nowMs + period;
    return true;
  }
  if (nowMs < next_ - kEarlyMs) return false;
  // Stepping from the deadline, not from nowMs, stops jitter adding up: at 50 fps, due at 100 and
  // run at 99, the next is 120.
  next_ += period;
  if (next_ <= nowMs) next_ = nowMs + period;
  return true;
}

}  // namespace rl
