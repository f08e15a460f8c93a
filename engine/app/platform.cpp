/*
 * Holds the process's platform settings in plain globals with no lock, and turns to SDL for the
 * pref folder, the locale and the browser. Setters only store values, which later calls read. The
 * data path is worked out on first use unless one was set, while the throwaway flag decides
 * whether its folder gets made.
 */
#include "engine/app/platform.h"

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "engine/core/log.h"

namespace rl {

namespace {
std::string g_data_path;
int g_width = 1280, g_height = 720;
std::string g_locale_override;
bool g_locale_overridden = false;
std::string g_last_url;
bool g_open_url = true;
bool g_headless = false;
std::function<void()> g_data_written;
}  // namespace

const std::string& Platform::DataPath() {
  if (g_data_path.empty()) {
    char* pref = SDL_GetPrefPath("Ridgeline", "Ridgeline");
    if (pref) {
      g_data_path = pref;
      SDL_free(pref);
    } else {
      g_data_path = (std::filesystem::temp_directory_path() / "ridgeline").string() + "/";
      Log::Warn("no pref path from SDL ({}); using {}", SDL_GetError(), g_data_path);
    }
  }
  // Tried on every call, so a folder named later through SetDataPath is made too. A failure stays
  // in ec and the path is returned all the same.
  if (!DataIsThrowaway()) {
    std::error_code ec;
    std::filesystem::create_directories(g_data_path, ec);
  }
  return g_data_path;
}

void Platform::SetDataPath(const std::string& path) {
  g_data_path = path;
  // File names are appended directly, so "/tmp/a" becomes "/tmp/a/". An empty path stays empty,
  // which sends DataPath back to SDL's folder.
  if (!g_data_path.empty() && g_data_path.back() != '/') g_data_path += '/';
}

int Platform::ScreenWidth() { return g_width; }
int Platform::ScreenHeight() { return g_height; }
void Platform::SetScreenSize(int w, int h) {
  // Sizes of zero or less become 1, so dividing by a side stays defined.
  g_width = w > 0 ? w : 1;
  g_height = h > 0 ? h : 1;
}
float Platform::ScreenDpi() { return 160.0f; }

std::string Platform::PreferredLocale() {
  if (g_locale_overridden) return g_locale_override;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "";
  std::string out;
  // SDL ends the list with an entry whose language is null, so an empty list gives "". Language
  // "en" with country "US" gives "en-US".
  if (locales[0].language) {
    out = locales[0].language;
    if (locales[0].country) out += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return out;
}

void Platform::SetPreferredLocaleOverride(const std::string& locale) {
  g_locale_override = locale;
  g_locale_overridden = true;
}

bool Platform::OpenURL(const std::string& url) {
  // Recorded before any early return, so a link that was refused or never opened is still reported
  // by LastOpenedURL.
  g_last_url = url;
  if (!g_open_url || g_headless) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Platform::LastOpenedURL() { return g_last_url; }
void Platform::SetOpenURLEnabled(bool enabled) { g_open_url = enabled; }

namespace {
bool g_data_throwaway = false;
}  // namespace
bool Platform::DataIsThrowaway() { return g_data_throwaway; }
void Platform::SetDataThrowaway(bool throwaway) { g_data_throwaway = throwaway; }
bool Platform::UseNoDataFolder() {
#ifdef __linux__
  // Only the kernel makes entries in /proc/self: nobody can create this folder (root
  // neither), nor plant a file in it for the run to read, as anyone could under a guessable
  // name in /tmp.
  SetDataPath("/proc/self/ridgeline-no-data-folder/");
  // With the flag set, DataPath skips creating the folder.
  SetDataThrowaway(true);
  return true;
#else
  return false;
#endif
}
void Platform::NotifyDataWritten() {
  if (g_data_written) g_data_written();
}
void Platform::SetDataWrittenHandler(std::function<void()> handler) {
  g_data_written = std::move(handler);
}

bool Platform::IsHeadless() { return g_headless; }
void Platform::SetHeadless(bool h) { g_headless = h; }

}  // namespace rl
