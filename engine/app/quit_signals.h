#pragma once
// SIGTERM, SIGINT and SIGHUP ask the frame loop to quit, as a window close does, so a game
// stopped by a service manager, a terminal or a closed session still runs its quit path and
// writes the save. The handler only sets a flag; the loop reads it between frames.
namespace rl::QuitSignals {

// Installs the handlers and clears the flag; SDL, started later, keeps them instead of its
// own (which only queue an event that a headless loop never reads). Restore() puts back what
// was there before.
void Install();
void Restore();
// The signal that asked to quit since Install(), or 0.
int Received();

}  // namespace rl::QuitSignals
