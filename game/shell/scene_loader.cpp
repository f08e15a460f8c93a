#include "game/shell/scene_loader.h"

#include "engine/app/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace rl {

SceneLoader* SceneLoader::Instance() {
  if (!_instance) {
    GameObject* go = World::Get().CreateObject("SceneLoader");
    go->AddComponent<SceneLoader>();  // Awake registers it
  }
  return _instance;
}

void SceneLoader::Awake() {
  _instance = this;
  DontDestroyOnLoad(gameObject());
  // The overlay is a canvas of its own (canvases live on root objects), so it has to be kept
  // across loads separately; a child overlay travels with us anyway.
  if (_loaderCanvas && !_loaderCanvas->parent()) DontDestroyOnLoad(_loaderCanvas);
  ShowOverlay(false);
}

void SceneLoader::RemapRefs(const RefRemapper& r) {
  r(_loaderCanvas);
  r(_loaderSprite);
}

void SceneLoader::Update() {
  if (_inProgress && *_loadOperation)
    _progress = ((*_loadOperation)->progress() + static_cast<float>(_currentSceneIndex)) /
                static_cast<float>(_totalScenesCount);
}

void SceneLoader::LoadLevel(const std::string& levelName, bool withLevelLoader) {
  LoadLevels({levelName}, withLevelLoader);
}

void SceneLoader::LoadLevels(std::vector<std::string> levelsName, bool withLevelLoader) {
  if (levelsName.empty()) {
    Log::Error("SceneLoader: asked to load an empty list of scenes; nothing loaded");
    return;
  }
  *_routine = StartRoutine(LoadRoutine(std::move(levelsName), withLevelLoader));
}

void SceneLoader::ShowOverlay(bool shown) {
  if (_loaderCanvas) _loaderCanvas->SetActive(shown);
}

void SceneLoader::SetFadeAlpha(float alpha) {
  if (_loaderSprite) _loaderSprite->color = _loaderSprite->color.WithAlpha(alpha);
}

Routine SceneLoader::FadeIn() {
  // Without an overlay there is nothing to fade; the load goes straight on.
  if (!_loaderCanvas || !_loaderSprite) co_return;
  SetFadeAlpha(0);
  ShowOverlay(true);
  float alpha = 0;
  while (alpha < 1) {
    float step = _transitionTime > 0 ? Time::unscaledDeltaTime() / _transitionTime : 1.0f;
    alpha = mathf::MoveTowards(alpha, 1, step);
    SetFadeAlpha(alpha);
    co_await NextFrame{};
  }
}

Routine SceneLoader::FadeOut() {
  if (!_loaderCanvas || !_loaderSprite) {
    ShowOverlay(false);
    co_return;
  }
  float alpha = 1;
  while (alpha > 0) {
    float step = _transitionTime > 0 ? Time::unscaledDeltaTime() / _transitionTime : 1.0f;
    alpha = mathf::MoveTowards(alpha, 0, step);
    SetFadeAlpha(alpha);
    co_await NextFrame{};
  }
  ShowOverlay(false);
}

void SceneLoader::Abort(const std::string& why) {
  Log::Error("SceneLoader: {}; load abandoned", why);
  *_loadOperation = nullptr;
  _inProgress = false;
}

// Waits are plain frame loops: g++ 12 mishandles lambda temporaries inside co_await
// operands (their captures are destroyed twice), so no Until{[...]{}} here.
Routine SceneLoader::LoadRoutine(std::vector<std::string> levelsName, bool withLevelLoader) {
  _inProgress = true;
  _progress = 0;
  _currentSceneIndex = 0;
  _totalScenesCount = static_cast<int>(levelsName.size());
  std::vector<std::string> levelsToPreload(levelsName.begin(), levelsName.end() - 1);
  const std::string finalScene = levelsName.back();
  SceneManager& scenes = SceneManager::Get();

  // A name that is not a scene of the build would leave the screen covered and the loader
  // busy for good; refuse the whole request before anything is covered.
  for (const auto& name : levelsName) {
    if (!scenes.Has(name)) {
      Abort("'" + name + "' is not a scene of the build");
      co_return;
    }
  }
  bool useLoaderScene = withLevelLoader && !_levelLoaderName.empty();
  if (useLoaderScene && !scenes.Has(_levelLoaderName)) {
    Log::Error("SceneLoader: loader scene '{}' is not a scene of the build; loading without it",
               _levelLoaderName);
    useLoaderScene = false;
  }

  co_await FadeIn();

  if (useLoaderScene) {
    auto loader = scenes.LoadSceneAsync(_levelLoaderName, LoadSceneMode::Single);
    while (!loader->isDone()) co_await NextFrame{};
    co_await FadeOut();
  }

  for (const auto& name : levelsToPreload) {
    auto op = scenes.LoadSceneAsync(name, LoadSceneMode::Additive);
    *_loadOperation = op;
    while (!op->isDone()) co_await NextFrame{};
    ++_currentSceneIndex;
  }

  auto op = scenes.LoadSceneAsync(finalScene, LoadSceneMode::Single);
  op->allowSceneActivation = false;
  *_loadOperation = op;
  while (op->progress() < 0.9f) co_await NextFrame{};

  if (useLoaderScene) co_await FadeIn();

  // A run left while paused must not freeze the new scene's first frames. The activation
  // happens at this frame's scene-manager point, before the old scene runs again, so time
  // restarts exactly when the new scene is built: its Awake and Start already see it.
  Time::SetTimeScale(1);
  op->allowSceneActivation = true;
  while (!op->isDone()) co_await NextFrame{};
  Time::SetTimeScale(1);

  co_await FadeOut();

  *_loadOperation = nullptr;
  _inProgress = false;
  Log::Info("SceneLoader: '{}' up at frame {}", finalScene, Time::frameCount());
}

}  // namespace rl
