#pragma once
// Wipes every stored key (progress, volumes, language, statistics), and the files kept beside
// the store as its companions (the save's file copy), when its scene creates it with Reset set. The boot scene creates it first of all, before anything reads the store, so
// the game then starts exactly as for a new player and no value read earlier is written back.
#include "engine/core/component.h"

namespace rl {

class ResetGame : public ComponentT<ResetGame> {
 public:
  bool Reset = false;

  void Awake() override;
};

}  // namespace rl
