#include "engine/render/render_module.h"

#include <SDL_image.h>

#include <cstdlib>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace rl {
namespace {

Image Capture(SDL_Renderer* r, int w, int h) {
  Image img;
  if (!r || w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    Log::Error("cannot read back the frame: {}", SDL_GetError());
    return {};
  }
  return img;
}

}  // namespace

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return Color::Clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

RenderModule::RenderModule(RenderOptions options) : options_(std::move(options)) {
  if (options_.headless) {
    // Tests and servers: SDL's offscreen driver gives a real window surface without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    options_.forceSoftware = true;
    keep_frame_ = true;
    headless_ = true;
    on_demand_ = options_.rasterizeOnDemand;
  }
  sdl_flags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_InitSubSystem(sdl_flags_) != 0) {
    sdl_flags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(sdl_flags_) != 0) {
      Log::Error("SDL video init failed ({}); drawing into memory", SDL_GetError());
      sdl_flags_ = 0;
    }
  }
  sdl_video_ = sdl_flags_ != 0;
  if (!CreateWindowAndRenderer()) Log::Error("no renderer: frames will not be drawn");
}

RenderModule::~RenderModule() {
  DestroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdl_flags_) SDL_QuitSubSystem(sdl_flags_);
}

RenderModule* RenderModule::Current() {
  Application* app = Application::Current();
  return app ? app->FindModule<RenderModule>() : nullptr;
}

bool RenderModule::CreateWindowAndRenderer() {
  // Headless frames draw straight into memory: an offscreen window's framebuffer would be
  // emulated through a GL texture (Mesa's llvmpipe), tripling the cost of every present.
  if (sdl_video_ && !window_ && !options_.headless) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) Log::Error("cannot create the window: {}", SDL_GetError());
#ifndef __EMSCRIPTEN__
    // A page is as large as the phone's screen, whatever that is.
    if (window_) SDL_SetWindowMinimumSize(window_, options_.minWidth, options_.minHeight);
#endif
  }
  if (window_) {
    if (!options_.forceSoftware) {
      Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      renderer_ = SDL_CreateRenderer(window_, -1, flags);
      if (!renderer_) Log::Warn("no accelerated renderer ({}); using software", SDL_GetError());
    }
    if (!renderer_) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    // Headless, or no window could be made: draw into a surface so the game still renders.
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    // Queue draw calls until present, as windowed renderers do, instead of drawing each one.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (canvas_) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
  }
  if (!renderer_) return false;
  // Headless frames run as fast as they can: SDL would otherwise fake vsync on the software
  // renderer by sleeping in present.
  SDL_RenderSetVSync(renderer_, options_.vsync && !options_.headless ? 1 : 0);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (Application* app = Application::Current()) app->SetVsync(vsync_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RenderContext::SetRenderer(renderer_);
  Log::Info("renderer: {}{}", info.name ? info.name : "?", vsync_ ? " (vsync)" : "");
  UpdateOutputSize();
  return true;
}

void RenderModule::DestroyRenderer() {
  if (renderer_) {
    // Retire first: textures made for this renderer are freed with it, not by their owners.
    if (RenderContext::Renderer() == renderer_) RenderContext::SetRenderer(nullptr);
    SDL_DestroyRenderer(renderer_);
  }
  renderer_ = nullptr;
  if (canvas_) SDL_FreeSurface(canvas_);
  canvas_ = nullptr;
}

void RenderModule::UpdateOutputSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    if (w != width_ || h != height_) {
      width_ = w;
      height_ = h;
      Platform::SetScreenSize(w, h);
    }
  }
}

void RenderModule::HandleWindowEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        UpdateOutputSize();
        break;
      default:
        break;
    }
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    SDL_Keycode k = e.key.keysym.sym;
    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) ToggleFullscreen();
  } else if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
    // The device lost its textures: a new generation makes every Texture upload again.
    RenderContext::SetRenderer(renderer_);
  }
}

void RenderModule::ToggleFullscreen() {
  if (!window_) return;
  Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, mode) != 0) {
    Log::Warn("fullscreen toggle failed: {}", SDL_GetError());
    return;
  }
  fullscreen_ = !fullscreen_;
  UpdateOutputSize();
}

void RenderModule::SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("SetWindowSize: bad size {}x{}", width, height);
    return;
  }
  options_.width = width;
  options_.height = height;
  if (window_) SDL_SetWindowSize(window_, width, height);
  if (software_ || canvas_) {
    // The software renderer draws into the window surface it got at creation; a new size
    // needs a new renderer (textures re-upload on their next use).
    DestroyRenderer();
    CreateWindowAndRenderer();
  }
  UpdateOutputSize();
}

void RenderModule::BuildFrame() {
  UpdateOutputSize();
  Camera* cam = Camera::main();
  clear_color_ = cam ? cam->backgroundColor : Color::Black();
  stats_ = {};

  world_list_.SetView(cam ? cam->WorldToPixelTransform() : Affine2::Identity());
  world_list_.Clear();
  if (cam) {
    const Affine2 view = world_list_.view();
    for (Drawable* d : DrawableRegistry::Sorted(DrawSpace::World)) {
      if (!d->isActiveAndEnabled()) continue;
      world_list_.SetTransform(view * Affine2::FromTransform(d->transform()));
      d->Draw(world_list_);
      ++stats_.worldDrawables;
    }
  }
  screen_list_.SetView(Affine2::Identity());
  screen_list_.Clear();
  for (Drawable* d : DrawableRegistry::Sorted(DrawSpace::Screen)) {
    if (!d->isActiveAndEnabled()) continue;
    screen_list_.SetTransform(Affine2::Identity());
    d->Draw(screen_list_);
    ++stats_.screenDrawables;
  }
  stats_.triangles = world_list_.triangleCount() + screen_list_.triangleCount();
  stats_.batches = world_list_.batches().size() + screen_list_.batches().size();
}

void RenderModule::SubmitFrame() {
  if (!renderer_) return;
  auto ch = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(renderer_, ch(clear_color_.r), ch(clear_color_.g), ch(clear_color_.b), 255);
  SDL_RenderClear(renderer_);
  world_list_.Submit(renderer_);
  screen_list_.Submit(renderer_);
  // The software renderer draws into a surface that outlives present, so it is read on demand;
  // only renderers that lose the back buffer pay for a copy of every frame.
  if (keep_frame_ && !software_) last_frame_ = Capture(renderer_, width_, height_);
  SDL_RenderPresent(renderer_);
}

void RenderModule::Render() {
  if (on_demand_) {
    frame_stale_ = true;
    return;
  }
  BuildFrame();
  SubmitFrame();
}

Image RenderModule::ReadPixels() const {
  if (on_demand_ && frame_stale_) {
    // Reading back is a request for the picture of the current state.
    auto* self = const_cast<RenderModule*>(this);
    self->BuildFrame();
    self->SubmitFrame();
    frame_stale_ = false;
  }
  if (keep_frame_ && !software_ && !last_frame_.empty()) return last_frame_;
  return Capture(renderer_, width_, height_);
}

bool RenderModule::SaveScreenshot(const std::string& path) const {
  Image img = ReadPixels();
  if (img.empty()) {
    Log::Error("screenshot '{}': no frame to save", path);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                      img.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("screenshot '{}': {}", path, SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Error("screenshot '{}': {}", path, IMG_GetError());
    return false;
  }
  Log::Info("screenshot saved to {}", path);
  return true;
}

}  // namespace rl
