#include "engine/render/font.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/log.h"

namespace rl {
namespace {

constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";

struct State {
  std::string overrideDir;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
  std::set<std::tuple<int, int, int>> failed;
  ~State() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
  }
};

State& S() {
  static State s;
  return s;
}

const char* FileName(FontWeight w) {
  return w == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::string FindFile(FontWeight w) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!S().overrideDir.empty()) {
    fs::path p = fs::path(S().overrideDir) / FileName(w);
    if (fs::exists(p, ec)) return p.string();
  }
  return (fs::path(kSystemDir) / FileName(w)).string();
}

}  // namespace

namespace Fonts {

TTF_Font* Get(FontWeight weight, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  outline = std::clamp(outline, 0, 64);
  auto key = std::make_tuple(static_cast<int>(weight), pixelSize, outline);
  State& s = S();
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (s.failed.count(key)) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("SDL_ttf init failed: {}", TTF_GetError());
    s.failed.insert(key);
    return nullptr;
  }
  std::string file = FindFile(weight);
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    Log::Error("cannot open font '{}': {}", file, TTF_GetError());
    s.failed.insert(key);
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  s.fonts.emplace(key, f);
  return f;
}

void SetOverrideDirectory(const std::string& dir) {
  Clear();
  S().overrideDir = dir;
}

Vec2 Measure(std::string_view utf8, FontWeight weight, int pixelSize) {
  TTF_Font* f = Get(weight, pixelSize);
  if (!f || utf8.empty()) return {};
  int w = 0, h = 0;
  std::string text(utf8);
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

int LineHeight(FontWeight weight, int pixelSize) {
  TTF_Font* f = Get(weight, pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

void Clear() {
  State& s = S();
  for (auto& [k, f] : s.fonts) TTF_CloseFont(f);
  s.fonts.clear();
  s.failed.clear();
}

}  // namespace Fonts
}  // namespace rl
