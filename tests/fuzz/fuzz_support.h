#pragma once
// Shared by the fuzz targets: a scratch assets folder that holds the game's own assets by
// symbolic link and one file the fuzzer writes, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rl::fuzz {

// Once per process: the log silenced (a refusal is logged on every input) and the scratch
// folder made, mirroring the real assets folder file by file.
void Init();
// Writes `data` to `<scratch>/<path>.json` and points the resource loader at the scratch
// folder with an empty cache, so the next load reads exactly these bytes.
void PutAsset(const std::string& path, const uint8_t* data, size_t size);

}  // namespace rl::fuzz
