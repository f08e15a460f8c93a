/*
 * Copies the scene loader's progress into the image's fill each frame; without an image the loader
 * is not even asked for.
 */
#include "game/shell/loader_progress_bar.h"

#include "engine/ui/image.h"
#include "game/shell/scene_loader.h"

namespace rl {

void LoaderProgressBar::Update() {
  if (_fill) _fill->fillAmount = SceneLoader::Instance()->Progress();
}

void LoaderProgressBar::RemapRefs(const RefRemapper& r) { r(_fill); }

}  // namespace rl
