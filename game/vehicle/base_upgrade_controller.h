#pragma once
// Common base of the six upgrade kinds. An upgrade level is a child object of the car that
// carries both the component (its values) and that level's visible parts; installing a level
// is showing its object and hiding the others. The level's identity is its object's name,
// which is also the upgrade's id in the catalogue and in the save record.
#include <string>

#include "engine/core/component.h"

namespace rl {

class BaseUpgradeController : public Component {
 public:
  const std::string& Id() const;

  virtual void Init() {}
  // Hides the level together with its looks.
  void Disable();
  void Enable();
};

}  // namespace rl
