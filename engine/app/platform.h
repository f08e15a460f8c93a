#pragma once
// Services of the device the game runs on: the player's data folder, the screen, the
// preferred language, opening a link. Overridable for tests and the command line.
#include <functional>
#include <string>

namespace rl {

namespace Platform {
// Folder for the save database and other player files; created on first use (a throwaway
// folder is made by whoever names it). Defaults to SDL's pref path for this game;
// `--data-dir` or a test sets it.
const std::string& DataPath();
void SetDataPath(const std::string& path);
// A data folder made for one run and deleted at its end (an autopilot run, a script on a
// fresh save): nothing in it has to outlive a crash, so stores do not flush to the disk.
bool DataIsThrowaway();
void SetDataThrowaway(bool throwaway);
// For a run that keeps everything in memory and writes no file: a throwaway data path that
// names no folder and never can, so nothing is made for it or removed after. Reading finds
// nothing there; a writer that was not expected fails (and says so) instead of writing
// anywhere. False where the system has no such name: make a throwaway folder then.
bool UseNoDataFolder();

// Screen size in pixels, kept up to date by the window.
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);
float ScreenDpi();

// The device culture as "ll" or "ll-RR" (SDL's preferred locales), or "" when unknown.
std::string PreferredLocale();
void SetPreferredLocaleOverride(const std::string& locale);  // "" clears the override

// Opens a link in the system browser; false when the platform refused. Tests record it.
bool OpenURL(const std::string& url);
const std::string& LastOpenedURL();
void SetOpenURLEnabled(bool enabled);  // false in tests: record only

// A save in the data folder was committed. Where files are on a disk there is nothing more
// to do; the browser build keeps its data folder in memory and copies it to IndexedDB here.
void NotifyDataWritten();
void SetDataWrittenHandler(std::function<void()> handler);  // empty: nothing to do

bool IsHeadless();
void SetHeadless(bool headless);
}  // namespace Platform

}  // namespace rl
