/*
 * Adds the input, UI, audio and render modules to an application, and clears the font cache at
 * shutdown.
 */
#include "engine/runtime/engine_modules.h"

#include "engine/app/application.h"
#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/render/font.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"

namespace rl {

void InstallEngineModules(Application& app, bool headless, AudioOutput headlessAudio) {
  // One line per module, in frame order: input first (events), then audio, then render.
  auto* input = app.AddModule(std::make_unique<InputModule>(headless));
  // The render module is added last, so it is looked up at each event rather than captured here.
  // `app` is held by reference and must outlive the handler.
  input->SetWindowEventHandler([&app](const SDL_Event& e) {
    if (auto* r = app.FindModule<RenderModule>()) r->HandleWindowEvent(e);
  });
  app.AddModule(std::make_unique<ui::UiModule>());
  app.AddModule(std::make_unique<AudioModule>(headless ? headlessAudio : AudioOutput::Device));
  app.AddModule(std::make_unique<RenderModule>(RenderOptions{.headless = headless}));
}

void ShutdownEngineModules() { Fonts::Clear(); }

}  // namespace rl
