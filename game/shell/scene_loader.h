#pragma once
// The one scene loader: every change of scene goes through it, behind a full-screen fade,
// optionally passing through the "Loader" scene while the rest loads. It lives on an object
// that survives scene loads, so the scene change it causes never cuts its own routine short.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

class AsyncOperation;
namespace ui {
class Image;
}

class SceneLoader : public ComponentT<SceneLoader> {
 public:
  // The registered loader; creates a bare one (no overlay: loads without fades) when none is.
  static SceneLoader* Instance();
  // Whether a loader is registered and alive (asks without creating one).
  static bool Exists() { return static_cast<bool>(_instance); }

  bool InProgress() const { return _inProgress; }
  float Progress() const { return _progress; }

  void LoadLevel(const std::string& levelName, bool withLevelLoader);
  void LoadLevels(std::vector<std::string> levelsName, bool withLevelLoader);

  void Awake() override;
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  std::string _levelLoaderName;
  float _transitionTime = 0.35f;
  Ref<GameObject> _loaderCanvas;
  Ref<ui::Image> _loaderSprite;

 private:
  static inline Ref<SceneLoader> _instance;

  Routine LoadRoutine(std::vector<std::string> levelsName, bool withLevelLoader);
  Routine FadeIn();
  Routine FadeOut();
  void SetFadeAlpha(float alpha);
  void ShowOverlay(bool shown);
  // Unknown names end the request: logged, the overlay lifted, nothing left "in progress".
  void Abort(const std::string& why);

  bool _inProgress = false;
  float _progress = 0;
  Transient<std::shared_ptr<AsyncOperation>> _loadOperation;
  int _currentSceneIndex = 0;
  int _totalScenesCount = 0;
  Transient<RoutineHandle> _routine;
};

}  // namespace rl
