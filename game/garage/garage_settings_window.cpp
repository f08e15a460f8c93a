/*
 * Shows and hides the window through its active flag, which isOpen() reads.
 */
#include "game/garage/garage_settings_window.h"

namespace rl {

void GarageSettingsWindow::Open() {
  if (_window) _window->SetActive(true);
}

void GarageSettingsWindow::Close() {
  if (_window) _window->SetActive(false);
}

}  // namespace rl
