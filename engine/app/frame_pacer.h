#pragma once
// Which of the display's refreshes the game runs a frame on, where the platform calls back on
// every refresh (a browser's animation frames: 60, 90, 120, 144 Hz and more) and the game asks
// for a rate of its own. Each frame is due one period after the one before; a callback a
// little early still runs it (callbacks jitter by a millisecond or two), and a frame that runs
// so late that the next is already due starts the count again from there, so a stall (a hidden
// tab, a long load) is not made up for by a burst of frames.
namespace rl {

class FramePacer {
 public:
  // Whether to run a frame at `nowMs`; a target of 0 or less runs every callback.
  bool Due(double nowMs, int targetFps);

  static constexpr double kEarlyMs = 2.0;  // how early a callback may come and still run

 private:
  double next_ = 0;
  bool started_ = false;
};

}  // namespace rl
