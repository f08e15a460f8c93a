#include "engine/assets/resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/assets/json_skim.h"
#include "engine/assets/strict_json.h"

namespace rl {

namespace fs = std::filesystem;

namespace {

// The folder the executable is in (with a trailing slash), or empty when it cannot be told.
std::string ExecutableDir() {
#ifdef __linux__
  // What SDL would read too; asking SDL would open it (and the seventy libraries it brings)
  // in a headless run that otherwise never calls it.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return {};
  std::string dir = exe.parent_path().string();
  if (dir.back() != '/') dir += '/';
  return dir;
#else
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
#endif
}

std::string DefaultRoot() {
  if (const char* env = std::getenv("RIDGELINE_ASSETS"); env && *env) return env;
  std::error_code ec;
  // An installed or unpacked game: assets beside the binary, or in the data folder of the
  // prefix it was installed to (<prefix>/bin/ridgeline, <prefix>/share/ridgeline/assets).
  if (const std::string exe = ExecutableDir(); !exe.empty()) {
    for (const fs::path& dir : {fs::path(exe) / "assets", fs::path(exe) / ".." / "share" / "ridgeline" / "assets"})
      if (fs::is_directory(dir, ec)) return dir.lexically_normal().string();
  }
#ifdef RIDGELINE_ASSET_DIR
  // The build tree's folder.
  if (fs::is_directory(RIDGELINE_ASSET_DIR, ec)) return RIDGELINE_ASSET_DIR;
#endif
  return "./assets";
}

struct State {
  std::string root = DefaultRoot();
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> cache;
  uint64_t generation = 0;
};

State& S() {
  static State s;
  return s;
}

// Empty when `path` is a clean relative asset path, else what is wrong with it.
std::string PathProblem(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.front() == '/') return "absolute paths are not allowed";
  for (char c : path) {
    if (c == '\\') return "backslashes are not allowed (use '/')";
    if (c == '\0') return "NUL character in path";
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty()) return "empty path segment";
    if (seg == "..") return "'..' segments are not allowed";
    if (seg == ".") return "'.' segments are not allowed";
    start = end + 1;
  }
  return "";
}

// The path as it can be shown in a message: control bytes (a NUL would end the text) escaped.
std::string Printable(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Validate(const std::string& path) {
  std::string problem = PathProblem(path);
  if (!problem.empty()) throw AssetError("invalid asset path '" + Printable(path) + "': " + problem);
}

std::string JoinRoot(const std::string& path, const std::string& ext) {
  std::string file = (fs::path(S().root) / path).string();
  if (!ext.empty()) file += "." + ext;
  return file;
}

std::string ReadText(const std::string& path, const std::string& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    throw AssetError("asset '" + path + "' not found (no file " + file + ")");
  // In one piece into a string of the file's size: through a string stream every byte was
  // copied twice more (a car's file: 0.9 % of a short autopilot run).
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) throw AssetError("asset '" + path + "': cannot read " + file);
  std::string text(static_cast<size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  if (in.gcount() != size) throw AssetError("asset '" + path + "': cannot read " + file);
  return text;
}

std::shared_ptr<const nlohmann::ordered_json> ParseText(const std::string& path, const std::string& file,
                                                        const std::string& text) {
  try {
    return std::make_shared<const nlohmann::ordered_json>(strict_json::Parse(text));
  } catch (const strict_json::DuplicateKey& e) {
    throw AssetError("asset '" + path + "' (" + file + ") has the key \"" + e.key +
                     "\" twice in one object");
  } catch (const nlohmann::json::exception& e) {
    // Every error of the parser, not only syntax: a number beyond double range is an
    // out_of_range. The library's text already says "parse error at line L, column C: ...";
    // drop its tag.
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what = what.substr(close + 2);
    throw AssetError("asset '" + path + "' (" + file + ") is not valid JSON: " + what);
  }
}

std::shared_ptr<const nlohmann::ordered_json> Parse(const std::string& path) {
  const std::string file = JoinRoot(path, "json");
  return ParseText(path, file, ReadText(path, file));
}

}  // namespace

std::shared_ptr<const nlohmann::ordered_json> Resources::Load(const std::string& path) {
  Validate(path);
  auto& cache = S().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto doc = Parse(path);
  cache.emplace(path, doc);
  return doc;
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadLeavingOut(
    const std::string& path, const std::vector<std::string>& members) {
  Validate(path);
  const std::string file = JoinRoot(path, "json");
  const std::string text = ReadText(path, file);
  if (std::optional<std::string> rest = json_skim::WithoutMembers(text, members)) {
    try {
      return ParseText(path, file, *rest);
    } catch (const AssetError&) {
      // Told with the line and column of the file as it is, not of what was left of it.
    }
  }
  return ParseText(path, file, text);
}

const nlohmann::ordered_json& Resources::LoadJson(const std::string& path) { return *Load(path); }

bool Resources::Exists(const std::string& path) {
  if (!PathProblem(path).empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(JoinRoot(path, "json"), ec);
}

void Resources::UnloadUnusedAssets() {
  std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::SetRoot(const std::string& dir) {
  S().root = dir.empty() ? DefaultRoot() : dir;
  S().cache.clear();
  ++S().generation;
}

uint64_t Resources::Generation() { return S().generation; }

const std::string& Resources::Root() { return S().root; }

std::string Resources::ResolveFile(const std::string& path, const std::string& ext) {
  Validate(path);
  if (ext.find('/') != std::string::npos || ext.find('\\') != std::string::npos)
    throw AssetError("invalid extension '" + ext + "' for asset '" + path + "'");
  return JoinRoot(path, ext);
}

}  // namespace rl
