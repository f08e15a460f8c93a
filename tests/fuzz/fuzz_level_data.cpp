// Level data: a malformed one stops the load with an error that names the file.
#include <cstdint>

#include "engine/assets/asset_error.h"
#include "game/run/level_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::Init();
  rl::fuzz::PutAsset(rl::LevelData::ResourcePath("Level_Fuzz"), data, size);
  try {
    rl::LevelData::Load("Level_Fuzz");
  } catch (const rl::AssetError&) {
  }
  return 0;
}
