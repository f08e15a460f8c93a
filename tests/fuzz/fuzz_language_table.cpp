// A language table: a malformed one stops the switch to it with an error that names the file;
// a good one answers lookups.
#include <cstdint>

#include "engine/assets/asset_error.h"
#include "engine/assets/localization.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::Init();
  rl::fuzz::PutAsset("Localization/de", data, size);
  rl::Localization& l = rl::Localization::Get();
  l.Reset();
  try {
    l.SetLanguage("de");
    l.Text("GarageStart");
    l.Texture("LanguageIcon");
  } catch (const rl::AssetError&) {
  }
  return 0;
}
