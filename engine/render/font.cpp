/*
 * Finds, opens and caches SDL_ttf fonts, and measures text with them. Get is the way in: it looks
 * up the key, starts SDL_ttf on first need, then goes through FindFile and Open. Measure and
 * LineHeight both go through Get, so they share its cache and its failures. All of it lives in one
 * State, which Clear empties and its destructor shuts down.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace rl {
namespace {

constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";

// A font file mapped into memory once for every size and outline opened from it. Opened from
// the file instead, each font reads its glyphs through its own stream, a seek and a read
// system call per glyph; mapped, the pages are the system's file cache, shared and clean.
struct Mapping {
  void* data = nullptr;
  size_t size = 0;
};

struct State {
  std::string overrideDir;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
  // Keys that failed once return null at once, without another try or log line, until Clear.
  std::set<std::tuple<int, int, int>> failed;
  std::map<std::string, Mapping> files;
  void CloseAll() {
    // Fonts must close before the unmapping below, since an open font still reads glyphs from the
    // mapped pages.
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
#ifndef __EMSCRIPTEN__
    for (auto& [path, m] : files) munmap(m.data, m.size);
#endif
    files.clear();
  }
  ~State() {
    CloseAll();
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
    // The error_code overload does not throw, so a folder that cannot be examined falls through to
    // the system one.
    if (fs::exists(p, ec)) return p.string();
  }
  // Not checked for existence; a missing file surfaces as a failed open in Get.
  return (fs::path(kSystemDir) / FileName(w)).string();
}

// The font at `file` in `pixelSize`, from the file's mapping when it can be mapped.
TTF_Font* Open(const std::string& file, int pixelSize) {
#ifndef __EMSCRIPTEN__
  State& s = S();
  auto it = s.files.find(file);
  if (it == s.files.end()) {
    Mapping m;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
    }
    // The mapping outlives its descriptor.
    if (fd >= 0) close(fd);
    // A failed mapping is stored too, with null data, so later sizes go straight to TTF_OpenFont.
    it = s.files.emplace(file, m).first;
  }
  if (it->second.data) {
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
    // The 1 hands rw to SDL_ttf, which frees it with the font; the mapped bytes stay owned by
    // files.
    if (TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr) return f;
  }
#endif
  return TTF_OpenFont(file.c_str(), pixelSize);
}

}  // namespace

namespace Fonts {

TTF_Font* Get(FontWeight weight, int pixelSize, int outline) {
  // Clamping comes before the key is built, so sizes 0 and 1 share one font.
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
  TTF_Font* f = Open(file, pixelSize);
  if (!f) {
    Log::Error("cannot open font '{}': {}", file, TTF_GetError());
    s.failed.insert(key);
    return nullptr;
  }
  // The outline is state of the font object itself, hence its place in the key.
  if (outline > 0) TTF_SetFontOutline(f, outline);
  s.fonts.emplace(key, f);
  return f;
}

void SetOverrideDirectory(const std::string& dir) {
  // The key does not hold the folder, so fonts kept from the old one would otherwise still be
  // returned.
  Clear();
  S().overrideDir = dir;
}

Vec2 Measure(std::string_view utf8, FontWeight weight, int pixelSize) {
  TTF_Font* f = Get(weight, pixelSize);
  if (!f || utf8.empty()) return {};
  int w = 0, h = 0;
  // A string_view need not end in a null byte, which TTF_SizeUTF8 relies on.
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
  s.CloseAll();
  s.failed.clear();
}

}  // namespace Fonts
}  // namespace rl
