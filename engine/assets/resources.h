#pragma once
// Authored data under the assets folder, loaded by path without extension:
// "Settings/Cars/CarsSettings" is <root>/Settings/Cars/CarsSettings.json.
//
// Loaded JSON is cached and shared; UnloadUnusedAssets() drops the entries nobody holds a
// handle to any more. A path is a relative path inside the assets folder: absolute paths,
// ".." segments, empty segments and backslashes are refused, so a name that came from outside
// (a save, a level list) can never reach a file beside the assets. Every failure throws
// AssetError naming the path and what was wrong.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_error.h"

namespace rl {

class Resources {
 public:
  // Parsed JSON of "<path>.json"; the reference stays valid while the entry is cached (until
  // UnloadUnusedAssets() runs with no handle held, or SetRoot()). Prefer Load() to keep it.
  static const nlohmann::ordered_json& LoadJson(const std::string& path);
  // The same document as a shared handle: it stays alive as long as the caller holds it.
  static std::shared_ptr<const nlohmann::ordered_json> Load(const std::string& path);
  // The document with every member named in `members` left out (null), at any depth, for a
  // reader that needs only the rest of a large document; parsed anew each time, not cached.
  // Errors are those of Load, for the whole file.
  static std::shared_ptr<const nlohmann::ordered_json> LoadLeavingOut(const std::string& path,
                                                                      const std::vector<std::string>& members);
  // Whether "<path>.json" exists (false for invalid paths too; never throws).
  static bool Exists(const std::string& path);
  // Drops cached documents that no handle refers to.
  static void UnloadUnusedAssets();

  // The assets folder. Default: $RIDGELINE_ASSETS, else the build tree's assets/, else
  // "./assets". Setting it clears the cache; "" goes back to the default.
  static void SetRoot(const std::string& dir);
  static const std::string& Root();
  // Goes up whenever the root is set: what was made from the assets before must be read again.
  static uint64_t Generation();

  // Full file name of an asset of another kind: ResolveFile("Fonts/DejaVuSans", "ttf") is
  // <root>/Fonts/DejaVuSans.ttf. Validates the path like Load; does not check existence.
  // `ext` is given without the dot; "" means the path already names the file.
  static std::string ResolveFile(const std::string& path, const std::string& ext);
};

}  // namespace rl
