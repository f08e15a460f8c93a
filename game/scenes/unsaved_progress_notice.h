#pragma once
// When the save folder cannot be used, the key-value store keeps the session in memory and
// everything earned is lost at quit. The player is told so once, by a message popup in the
// first scene that has a popup manager, rather than finding out at the next start.
namespace rl {

class SceneManager;

void InstallUnsavedProgressNotice(SceneManager& scenes);

}  // namespace rl
