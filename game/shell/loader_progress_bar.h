#pragma once
// The loader scene's bar: follows the scene loader's progress every frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

namespace ui {
class Image;
}

class LoaderProgressBar : public ComponentT<LoaderProgressBar> {
 public:
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<ui::Image> _fill;  // a horizontally filled image
};

}  // namespace rl
