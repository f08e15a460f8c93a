#pragma once
// One finger on the screen as the game sees it. Positions are pixels with y counted from the
// BOTTOM of the screen, so "the lower part of the screen" is simply a small y.
#include "engine/core/math.h"

namespace rl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where a touch came from. The pedal sources (keyboard, game controller) are stand-ins for a
// thumb on a pedal: the game's pedal logic sees them, the UI event system ignores them, so
// pressing Right in a menu never clicks whatever happens to sit where the gas pedal would be.
enum class TouchSource { Screen, Mouse, Keyboard, Gamepad };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, y from the bottom
  Vec2 deltaPosition;  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
  TouchSource source = TouchSource::Screen;
  Vec2 pressPosition;  // where the finger came down
};

// Finger ids of the stand-in sources; real fingers are numbered from 0 (lowest free id).
constexpr int kMouseFingerId = 100;
constexpr int kKeyboardGasFingerId = 101;
constexpr int kKeyboardBrakeFingerId = 102;
constexpr int kGamepadGasFingerId = 103;
constexpr int kGamepadBrakeFingerId = 104;

}  // namespace rl
