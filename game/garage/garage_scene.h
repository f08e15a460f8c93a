#pragma once
// Builds the "GarageMenu" scene: the showcase world, the garage screen over it, the settings
// window and the popup layer.
namespace rl {

class Scene;
class SceneManager;

// The scene the back control goes to: the level selection.
inline constexpr const char* kLevelMenuScene = "LevelMenu";
// The empty object in the garage's top bar where the rewarded-ad button goes.
inline constexpr const char* kRewardedAdSlot = "RewardedAdSlot";

void BuildGarageMenu(Scene& scene);
void RegisterGarageScene(SceneManager& scenes);

}  // namespace rl
