#pragma once
// The boot sequence: pick the interface language, keep the splash up for a moment of real
// time, then hand over to the scene loader for the first scenes of the game.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace rl {

class Apploader : public ComponentT<Apploader> {
 public:
  static constexpr const char* kLanguageKey = "lang";

  void Start() override;

  // The language the boot settles on, storing it on a first start. Exposed for the tests.
  static std::string ChooseLanguage();

  float _splashTimeout = 2.0f;
  std::vector<std::string> _scenesToLoad;

 private:
  Routine Boot();
};

}  // namespace rl
