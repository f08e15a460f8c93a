#pragma once
// The garage's settings window: music and sound volume sliders, and a slot where the
// language button goes. Opened by the settings button, closed by its cross or Escape.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

class GarageSettingsWindow : public ComponentT<GarageSettingsWindow> {
 public:
  // The object the language button is put in (a child of the window's panel).
  static constexpr const char* kLanguageSlot = "LanguageButtonSlot";

  void Open();
  void Close();
  bool isOpen() const { return _window && _window->activeSelf(); }

  void RemapRefs(const RefRemapper& r) override { r(_window); }

  // Set in the scene: the dimmed full-screen window, hidden until opened.
  Ref<GameObject> _window;
};

}  // namespace rl
