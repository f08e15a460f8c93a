// The three settings assets (the first byte picks which): a malformed one stops the load with
// an error that names the file.
#include <cstdint>
#include <string>

#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"
#include "game/catalogue/upgrade_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::Init();
  if (size == 0) return 0;
  const int which = data[0] % 3;
  const std::string path = which == 0   ? rl::CarsSettings::kResourcePath
                           : which == 1 ? rl::LevelSettings::kResourcePath
                                        : rl::UpgradeSettings::kResourcePath;
  rl::fuzz::PutAsset(path, data + 1, size - 1);
  try {
    const auto& doc = rl::Resources::LoadJson(path);
    if (which == 0) rl::CarsSettings::FromJson(doc, path);
    else if (which == 1) rl::LevelSettings::FromJson(doc, path);
    else rl::UpgradeSettings::FromJson(doc, path);
  } catch (const rl::AssetError&) {
  }
  return 0;
}
