#pragma once
// The garage's drawn pieces: the six upgrade-kind icons, the level-mark textures, the
// chevrons, the padlock, the gear, the back arrow, the close cross and the play triangle.
// Vector shapes in fractions of their rectangles, so they stay crisp at any screen size.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/catalogue/upgrade_type.h"

namespace rl {

class Texture;
class VectorIcon;

namespace garage_art {

// The kind's icon, drawn by `parent` itself (one VectorIcon on it).
VectorIcon& UpgradeIcon(GameObject& parent, UpgradeType kind);
// A level mark, lit (gold) or not (dark), as a texture for the buttons' raw images.
std::shared_ptr<Texture> MarkTexture(bool lit);

// Glyphs drawn by `parent` itself, filling its rectangle, in `color`.
void Chevron(GameObject& parent, bool pointsRight, Color color);
void Padlock(GameObject& parent);
void Gear(GameObject& parent, Color color);
void BackArrow(GameObject& parent, Color color);
void Cross(GameObject& parent, Color color);
void PlayTriangle(GameObject& parent, Color color);
// A speaker with sound waves (music: a note) for the volume rows.
void Speaker(GameObject& parent, Color color);
void Note(GameObject& parent, Color color);
// A globe: the language row of the settings.
void Globe(GameObject& parent, Color color);
// A little sheet ghost with `eyes` showing through: the row that shows a level's best run.
void Ghost(GameObject& parent, Color color, Color eyes);
// A camera between two pairs of motion marks: the camera shake of a hard landing.
void Shake(GameObject& parent, Color color, Color lens);

}  // namespace garage_art
}  // namespace rl
