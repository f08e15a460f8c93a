/*
 * Each frame reads the slider's normalized fill, turns it into a colour through FillColor, and
 * lowers the alpha of bar and icon in a wave while the fill is under _blinkBelow.
 */
#include "game/hud/ui_fuel_bar_look.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace rl {

namespace {
constexpr Color kGreen{0.30f, 0.85f, 0.39f, 1};
constexpr Color kYellow{1.0f, 0.82f, 0.25f, 1};
constexpr Color kRed{1.0f, 0.30f, 0.27f, 1};
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void UIFuelBarLook::RemapRefs(const RefRemapper& r) {
  r(_slider);
  r(_fill);
  r(_icon);
}

Color UIFuelBarLook::FillColor(float t) {
  t = mathf::Clamp01(t);
  // Each half of the range spans one blend: 0.75 gives 0.5, midway from yellow to green.
  if (t >= 0.5f) return Color::Lerp(kYellow, kGreen, (t - 0.5f) * 2);
  return Color::Lerp(kRed, kYellow, t * 2);
}

void UIFuelBarLook::Update() {
  if (!_slider) return;
  const float t = _slider->normalizedValue();
  float alpha = 1;
  if (t < _blinkBelow) {
    // Real time: the warning keeps blinking over the pause window too.
    const float phase = static_cast<float>(Time::unscaledTime()) * _blinkRate * kTwoPi;
    // The cosine swings alpha between 0.3 and 1, so the bar never vanishes.
    alpha = 0.3f + 0.7f * (0.5f + 0.5f * std::cos(phase));
  }
  if (_fill) {
    Color c = FillColor(t);
    c.a = alpha;
    _fill->color = c;
  }
  if (_icon) _icon->color.a = alpha;
}

}  // namespace rl
