/*
 * Install swaps in one handler for three signals and saves the old actions, which Restore puts
 * back. The handler only notes the signal's number, for the frame loop to poll through Received.
 */
#include "engine/app/quit_signals.h"

#include <signal.h>

#include <array>

namespace rl::QuitSignals {

namespace {
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t g_received = 0;
std::array<struct sigaction, kSignals.size()> g_previous{};
bool g_installed = false;

void OnSignal(int signal) { g_received = signal; }
}  // namespace

void Install() {
  // Cleared before the handlers go in, so a signal arriving midway is kept.
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  g_installed = true;
}

void Restore() {
  if (!g_installed) return;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_installed = false;
}

int Received() { return g_received; }

}  // namespace rl::QuitSignals
