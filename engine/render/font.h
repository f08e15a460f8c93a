#pragma once
// Fonts over SDL2_ttf, opened once per (weight, pixel size, outline) and kept. DejaVu Sans and
// DejaVu Sans Bold cover every language the game ships (Latin with Turkish and Polish letters,
// Cyrillic). The folder defaults to the system's DejaVu fonts; an override folder (assets,
// tests) is tried first when set.

#include <string>
#include <string_view>

#include "engine/core/math.h"

// SDL_ttf's font by name only; font.cpp includes the library.
typedef struct _TTF_Font TTF_Font;

namespace rl {

enum class FontWeight { Regular, Bold };

namespace Fonts {
// Null (and an error logged once per font) when the font file cannot be opened.
TTF_Font* Get(FontWeight weight, int pixelSize, int outline = 0);
// Folder holding DejaVuSans.ttf / DejaVuSans-Bold.ttf, tried before the system folder;
// "" clears. Open fonts are closed.
void SetOverrideDirectory(const std::string& dir);
// Size in pixels of one line of `utf8` (no wrapping); {0,0} without a font.
Vec2 Measure(std::string_view utf8, FontWeight weight, int pixelSize);
int LineHeight(FontWeight weight, int pixelSize);
// Closes every font (engine shutdown, tests).
void Clear();
}  // namespace Fonts

}  // namespace rl
