#pragma once
// What the two frame-rate meters share: the smoothing, the number formats and the one line of
// text across the top of the screen, drawn above everything else.
//
// Smoothing: value += (sample - value) * 0.1 each frame (or physics step). Starting from 0 the
// first readings show too short a time and too high a rate; after a few dozen samples they sit
// on the true values. The frame samples are real frame times: scaled time stops at a pause and
// would make a paused game show an infinite rate.
#include <string>

#include "engine/core/math.h"
#include "engine/render/text_texture.h"

namespace rl {

class DrawList;

namespace frame_meter {

constexpr float kSmoothing = 0.1f;

inline float Smooth(float value, float sample) { return value + (sample - value) * kSmoothing; }

// "12.3" (one decimal) and "81" (whole), rounding halves away from zero; a rate of a time
// still at 0 is infinite and reads "∞".
std::string OneDecimal(double v);
std::string Whole(double v);

// The label rectangle: the full screen width, 2 % of its height (whole pixels, rounded down),
// which is also the font size in pixels.
int LineHeight(int screenHeight);

// Draws `text` at the top-left corner of the screen in `color`.
void DrawLine(DrawList& list, TextTexture& texture, const std::string& text, Color color);

}  // namespace frame_meter
}  // namespace rl
