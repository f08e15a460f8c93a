#pragma once
// The one place where the game is put together at start-up. Every subsystem builds its own
// scenes and leaves its calls upward open as small hooks; this folder, at the top of the link
// graph, registers every scene by name and installs every hook and service. A new screen or
// service is wired here and nowhere else (see docs/ARCHITECTURE.md, "Wiring a new subsystem").
#include "game/shell/diagnostics.h"

namespace rl {

class SceneManager;

// Installs every hook the subsystems leave open: the car factory behind
// CarInfo::InstantiateCar, the catalogue's purchase popups and analytics, the shell's list of
// level scenes, the save's file copy as a companion of the store (a reset removes it). Safe to call again; it replaces what a test put in the catalogue's hooks.
void InstallGameHooks();

// InstallGameHooks(), then registers every scene of the game by name: "Boot", "Loader",
// "GarageMenu" and one per catalogue level, and installs the developer diagnostics (the
// screenshot key in every run; the frame meter and the store wipe as the command line asks).
void RegisterGameScenes(SceneManager& scenes, const DiagnosticsOptions& diagnostics = {});

}  // namespace rl
