#pragma once
// Builds the level screen, scene "LevelMenu": the carousel of level cards, the play button,
// the rolling credits, the desktop keys and the scene's own popups. The level pictures are
// looked up by their resource path; whoever registers the scene makes them first.
namespace rl {

class Scene;

// An empty rectangle at the bottom right that the game's wiring fills with the rewarded-ad
// button; the level screen itself knows nothing of ads.
inline constexpr const char* kLevelMenuAdSlot = "LevelMenuAdSlot";

// The screen's canvas, and its drawn backdrop under everything else on it (a live backdrop
// put behind the canvas hides it).
inline constexpr const char* kLevelMenuCanvas = "LevelMenuCanvas";
inline constexpr const char* kLevelMenuBackground = "Background";

void BuildLevelMenuScene(Scene& scene);

}  // namespace rl
