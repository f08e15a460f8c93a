#include "game/hud/stunt_text.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"

namespace rl {

namespace {

// Replaces every "{index}" of a table text; a table missing one shows the rest unharmed.
std::string Fill(std::string text, int index, const std::string& value) {
  const std::string placeholder = "{" + std::to_string(index) + "}";
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

const char* StuntTextKey(StuntKind kind) {
  switch (kind) {
    case StuntKind::Backflip: return "StuntBackflip";
    case StuntKind::Frontflip: return "StuntFrontflip";
    case StuntKind::DoubleFlip: return "StuntDoubleFlip";
    case StuntKind::MultiFlip: return "StuntMultiFlip";
    case StuntKind::AirTime: return "StuntAirTime";
  }
  return "StuntAirTime";
}

std::string StuntText(const Stunt& stunt) {
  Localization& texts = Localization::Get();
  std::string text = texts.Text(StuntTextKey(stunt.kind));
  const std::string coins = std::to_string(stunt.coins);
  switch (stunt.kind) {
    case StuntKind::MultiFlip:
      return Fill(Fill(text, 0, std::to_string(stunt.turns)), 1, coins);
    case StuntKind::AirTime: {
      // Tenths, cut rather than rounded so 0.99 s over the second never reads as a whole one
      // more; the decimal mark is the language's own.
      const int tenths = static_cast<int>(stunt.airSeconds * 10 + 1e-3f);
      const std::string seconds =
          fmt::format("{}{}{}", tenths / 10, texts.Text("StuntDecimalMark"), tenths % 10);
      return Fill(Fill(text, 0, seconds), 1, coins);
    }
    default:
      return Fill(text, 0, coins);
  }
}

}  // namespace rl
