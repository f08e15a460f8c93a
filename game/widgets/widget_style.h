#pragma once
// The game's interface look in one place: the palette and small builders for panels,
// buttons, labels and the coin glyph. Every screen that builds UI in code goes through these,
// so a colour changes once.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/label.h"

namespace rl::style {

struct Palette {
  static constexpr Color Navy{0x1E / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f, 1};
  static constexpr Color NavyRim{0x33 / 255.0f, 0x47 / 255.0f, 0x6E / 255.0f, 1};
  static constexpr Color Night{0x0E / 255.0f, 0x15 / 255.0f, 0x26 / 255.0f, 1};
  static constexpr Color OrangeTop{0xFF / 255.0f, 0x8A / 255.0f, 0x1F / 255.0f, 1};
  static constexpr Color OrangeBottom{0xF2 / 255.0f, 0x6A / 255.0f, 0x00 / 255.0f, 1};
  static constexpr Color Slate{0x4A / 255.0f, 0x5B / 255.0f, 0x7A / 255.0f, 1};
  static constexpr Color Gold{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1};
  static constexpr Color GoldDark{0xB8 / 255.0f, 0x86 / 255.0f, 0x12 / 255.0f, 1};
  static constexpr Color Text{0.96f, 0.97f, 1.0f, 1};
  static constexpr Color TextMuted{0.72f, 0.78f, 0.88f, 1};
  static constexpr Color Outline{0.05f, 0.07f, 0.12f, 1};
};

// Rounded navy panel with its lighter rim and drop shadow.
ui::Image& Panel(GameObject& go);
// Orange (primary) or slate (secondary) rounded button with a white bold caption; the
// caption is the text given (screens pass localised text).
ui::Button& PrimaryButton(GameObject& parent, const std::string& name, const std::string& caption,
                          Vec2 anchor, Vec2 position, Vec2 size);
ui::Button& SecondaryButton(GameObject& parent, const std::string& name,
                            const std::string& caption, Vec2 anchor, Vec2 position, Vec2 size);
ui::Label& Title(GameObject& parent, const std::string& name, const std::string& text,
                 Vec2 anchor, Vec2 position, Vec2 size, float fontSize = 56);
ui::Label& Body(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                Vec2 position, Vec2 size, float fontSize = 38);
// The round white knob of a switch or a slider: white to a cool grey, dark rim. It takes no
// touch itself: the switch or the slider around it does.
ui::Image& Knob(GameObject& go);
// The keyboard's focus ring: the coins' gold with a soft halo, so it reads on the orange
// buttons, the slate ones and the navy panels alike.
ui::FocusRingStyle FocusRing();
// A small gold coin with a darker rim and an inner ring.
GameObject& CoinGlyph(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      float diameter);

}  // namespace rl::style
