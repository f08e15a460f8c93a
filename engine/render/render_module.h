#pragma once
// The window and its renderer. Owns the SDL window (resizable, high-DPI, fullscreen on F11 or
// Alt+Enter) and an accelerated renderer, falling back to software. Headless runs use SDL's
// offscreen video driver (events only, no window: window() is null) and the software renderer
// drawing into memory, so tests render real pixels at full speed.
//
// Render(): clear with the main camera's background, world drawables through the main camera,
// then screen-space drawables (UI), then present. The input module polls SDL events and
// forwards window events here (HandleWindowEvent); this module does not poll.
//
// Sizes are renderer output pixels (on high-DPI screens larger than the window's points);
// Platform::SetScreenSize always gets these.
#include <SDL_render.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/engine_module.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

union SDL_Event;

namespace rl {

struct RenderOptions {
  bool headless = false;
  int width = 1280, height = 720;
  // The window cannot be made smaller: below this the HUD's pedals, gauges and windows
  // overlap and the texts no longer fit.
  int minWidth = 800, minHeight = 450;
  std::string title = "Ridgeline";
  bool vsync = true;            // ignored when headless
  bool forceSoftware = false;   // always on when headless
  // Headless: rasterise only when a frame is read back (screenshots, pixel checks), so tests
  // and autopilot runs do not pay the software fill for frames nobody looks at.
  bool rasterizeOnDemand = true;
};

// Pixels read back from the renderer, RGBA8, row 0 at the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Colour at (x, y) from the top-left; transparent black outside.
  Color At(int x, int y) const;
  bool empty() const { return rgba.empty(); }
};

struct RenderStats {
  size_t triangles = 0;
  size_t batches = 0;
  size_t worldDrawables = 0;
  size_t screenDrawables = 0;
};

class RenderModule : public EngineModule {
 public:
  explicit RenderModule(RenderOptions options = {});
  ~RenderModule() override;
  RenderModule(const RenderModule&) = delete;

  // The module of the running application, or null.
  static RenderModule* Current();

  void Render() override;

  // Resize, DPI change, focus loss of the window; F11 / Alt+Enter key events toggle fullscreen.
  void HandleWindowEvent(const SDL_Event& event);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Resizes the window (headless: the offscreen canvas) and updates the screen size.
  void SetWindowSize(int width, int height);

  // Builds the frame's draw lists without touching the renderer (benchmarks, tests).
  void BuildFrame();
  // Rasterises what BuildFrame built and presents it.
  void SubmitFrame();

  // Keep a copy of every frame as it is drawn, before presenting. Accelerated renderers lose
  // the picture on present, so a screenshot taken after the loop (--screenshot) needs this.
  // Software renderers keep their picture anyway and are read directly.
  void SetKeepFrame(bool keep) { keep_frame_ = keep; }
  bool keepFrame() const { return keep_frame_; }

  // The last rendered frame (headless on-demand: the current state, rasterised now).
  Image ReadPixels() const;
  // Headless only: draw every frame (true) or only when read back (false, the default).
  void SetRasterizeEveryFrame(bool every) { on_demand_ = headless_ && !every; }
  // PNG of the last rendered frame; false (and logged) when it cannot be written.
  bool SaveScreenshot(const std::string& path) const;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const RenderStats& stats() const { return stats_; }
  DrawList& worldList() { return world_list_; }
  DrawList& screenList() { return screen_list_; }

 private:
  bool CreateWindowAndRenderer();
  void DestroyRenderer();
  void UpdateOutputSize();

  RenderOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // headless, or no window could be made: draw into memory
  bool software_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool sdl_video_ = false;
  int width_ = 0, height_ = 0;
  Color clear_color_ = Color::Black();
  DrawList world_list_, screen_list_;
  RenderStats stats_;
  bool keep_frame_ = false;
  bool headless_ = false;
  bool on_demand_ = false;
  mutable bool frame_stale_ = false;
  Image last_frame_;
  Uint32 sdl_flags_ = 0;
};

}  // namespace rl
