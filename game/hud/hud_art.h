#pragma once
// The HUD's drawn pieces: jerrycan, cup flags, the car silhouette of the trip bar, the pause
// glyph, the pedals and the rev-counter dial. All vector shapes, crisp at any screen size.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace rl {

class PedalController;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

namespace hud_art {

constexpr Color kBronze{0.80f, 0.50f, 0.20f, 1};
constexpr Color kSilver{0.78f, 0.81f, 0.86f, 1};
constexpr Color kGold{1.0f, 0.79f, 0.24f, 1};

// A red jerrycan with a white drop; returns the can's image (it blinks with the bar).
ui::Image& Jerrycan(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size);
// A pennant on a pole whose foot is the object's pivot (so its anchored x is the mark).
ui::RectTransform& CupFlag(GameObject& parent, const std::string& name, Color color);
// The car silhouette whose pivot is its centre bottom.
ui::RectTransform& CarSilhouette(GameObject& parent, const std::string& name);
// Two bars, filling `parent`.
void PauseGlyph(GameObject& parent);
// A pedal with its idle and pressed (sunk, darker) looks.
PedalController& Pedal(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                       Vec2 position, Vec2 size, bool gas);
// The rev-counter dial, 0 to 8 (thousands) from minAngle to maxAngle, red from 6; returns
// the needle, pivoted at the dial's centre.
ui::RectTransform& Dial(GameObject& dial, float minAngle, float maxAngle);

}  // namespace hud_art
}  // namespace rl
