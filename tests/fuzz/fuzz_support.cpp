#include "tests/fuzz/fuzz_support.h"

#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl::fuzz {

namespace fs = std::filesystem;

namespace {
std::string g_root;
}

void Init() {
  if (!g_root.empty()) return;
  Log::Logger()->set_level(spdlog::level::off);
  // Under $TMPDIR, which tests/fuzz/run points at a folder it removes even when a finding
  // ends the process before the clean-up below.
  std::string tmpl = (fs::temp_directory_path() / "ridgeline-fuzz-XXXXXX").string();
  g_root = mkdtemp(tmpl.data());
  for (const auto& e : fs::recursive_directory_iterator(RIDGELINE_ASSETS_DIR)) {
    const fs::path target = fs::path(g_root) / fs::relative(e.path(), RIDGELINE_ASSETS_DIR);
    if (e.is_directory()) fs::create_directories(target);
    else fs::create_symlink(e.path(), target);
  }
  // The scratch folder goes when the fuzzer ends normally.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_root, ec);
  });
}

void PutAsset(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path file = fs::path(g_root) / (path + ".json");
  std::error_code ec;
  fs::remove(file, ec);  // a symlink to the real asset must not be written through
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  Resources::SetRoot(g_root);
}

}  // namespace rl::fuzz
