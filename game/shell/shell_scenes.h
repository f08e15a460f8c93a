#pragma once
// The application shell's scenes: "Boot" (splash, language, the persistent services) and
// "Loader" (shown between scenes while the rest loads).
namespace rl {

class SceneManager;
class Scene;

void RegisterShellScenes(SceneManager& scenes);

void BuildBootScene(Scene& scene);
void BuildLoaderScene(Scene& scene);

}  // namespace rl
