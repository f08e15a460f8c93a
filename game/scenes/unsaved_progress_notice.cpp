#include "game/scenes/unsaved_progress_notice.h"

#include <memory>

#include "engine/app/scene_manager.h"
#include "engine/assets/localization.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/widgets/ui_popup_manager.h"

namespace rl {

namespace {

// Rides on the popup manager's object: the manager hides every popup at its start, so the
// message goes up one frame later.
class UnsavedProgressMessage : public ComponentT<UnsavedProgressMessage> {
 public:
  void Start() override { StartRoutine(ShowSoon()); }

 private:
  Routine ShowSoon() {
    co_await NextFrame{};
    if (auto* popups = GetComponent<UIPopupManager>()) {
      Localization& texts = Localization::Get();
      popups->ShowMessagePopup(texts.Text("PopupNoSaveTitle"), texts.Text("PopupNoSaveText"));
    }
  }
};

}  // namespace

void InstallUnsavedProgressNotice(SceneManager& scenes) {
  auto told = std::make_shared<bool>(false);
  scenes.sceneLoaded.Subscribe([told](Scene*, LoadSceneMode) {
    if (*told || KeyValueStore::Main().IsPersistent()) return;
    // Found without Instance(), which would log every scene without popups (boot, loader).
    auto* popups = World::Get().FindObjectOfType<UIPopupManager>();
    if (!popups) return;
    *told = true;
    popups->gameObject()->AddComponent<UnsavedProgressMessage>();
  });
}

}  // namespace rl
