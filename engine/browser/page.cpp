#include "engine/browser/page.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/platform.h"
#include "engine/browser/page_bridge.h"
#include "engine/browser/persistent_folder.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"

namespace rl::browser {

namespace {

constexpr int kWindow = 60;  // frames the means are taken over

struct Page {
  AppFactory build;
  std::unique_ptr<Application> app;
  FramePacer pacer;
  double lastFrameStart = 0;
  std::array<double, kWindow> work{};
  std::array<double, kWindow> interval{};
  std::array<double, kFrameLog> log{};  // by frame number modulo its size
  FrameTimes times;
};

Page& P() {
  static Page* page = new Page;  // lives as long as the page; never torn down
  return *page;
}

void Record(double workMs, double intervalMs) {
  Page& p = P();
  const auto slot = static_cast<size_t>(p.times.frames % kWindow);
  p.work[slot] = workMs;
  p.log[static_cast<size_t>(p.times.frames % kFrameLog)] = workMs;
  p.interval[slot] = intervalMs;
  ++p.times.frames;
  const long long n = p.times.frames < kWindow ? p.times.frames : kWindow;
  double w = 0, i = 0;
  for (long long k = 0; k < n; ++k) {
    w += p.work[static_cast<size_t>(k)];
    i += p.interval[static_cast<size_t>(k)];
  }
  p.times.meanWorkMs = w / static_cast<double>(n);
  if (workMs > p.times.longestWorkMs) p.times.longestWorkMs = workMs;
  p.times.meanIntervalMs = i / static_cast<double>(n);
}

void Frame(void*) {
  Page& p = P();
  Application& app = *p.app;
  const double start = emscripten_get_now();
  // Animation frames come at the display's rate; the game asks for its own.
  if (!p.pacer.Due(start, Time::targetFrameRate())) return;
  const double since = p.lastFrameStart > 0 ? start - p.lastFrameStart : 1000.0 / 60.0;
  p.lastFrameStart = start;
  app.Frame(static_cast<float>(since / 1000.0));
  const double end = emscripten_get_now();
  Record(end - start, since);
  if (p.times.frames == 1) {
    p.times.firstFrameMs = end;
    InstallBridge();
    Log::Info("first frame at {:.0f} ms after navigation start", end);
  }
  if (app.quitRequested()) {
    // A page is not closed by the game; it stops drawing and keeps what it saved.
    app.NotifyQuit();
    emscripten_cancel_main_loop();
  }
}

void Start(bool) {
  Page& p = P();
  Platform::SetDataWrittenHandler([] { Persist(); });
  p.app = std::exchange(p.build, nullptr)();
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

}  // namespace

// The tab was hidden or shown, or the page is going away (pagehide, also before a reload).
extern "C" EMSCRIPTEN_KEEPALIVE void rl_browser_away(int away) {
  Application* app = P().app.get();
  if (!app) return;
  if (auto* input = app->FindModule<InputModule>()) input->SetAway(*app, away != 0);
  if (away) Persist();
}

// The page's own events. Sound: browsers start an audio context suspended until the player
// acts, and count a touch only when the finger lifts (touchend, pointerup), not when it lands;
// every such event resumes OpenAL's contexts until they run. A hidden tab also suspends them,
// which stops the mixing the muted listener would still cost. Fullscreen and landscape: a tap
// (not a mouse click: a desktop window stays as the player made it) asks for them while the
// page is not fullscreen already; a page opened from the home screen already is. The page
// may turn this off with `Module.ridgelineNoFullscreen = true` or `?nofullscreen`.
EM_JS(void, rl_browser_install_page_events, (), {
  function contexts() {
    var out = [];
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) out.push(c.audioCtx);
      }
    }
    return out;
  }
  Module["ridgelineAudioState"] = function() {
    var all = contexts();
    return all.length ? all[0].state : "none";
  };
  var hidden = false;
  function resumeSound() {
    if (hidden) return;
    contexts().forEach(function(ac) {
      if (ac.state === "suspended") ac.resume().catch(function() {});
    });
  }
  // (No backslashes in here: this text passes through a C string.)
  var noFullscreen = !!Module["ridgelineNoFullscreen"] ||
      new URLSearchParams(window.location.search).has("nofullscreen");
  function askFullscreen() {
    if (noFullscreen || document.fullscreenElement || !document.fullscreenEnabled) return;
    if (window.matchMedia && window.matchMedia("(display-mode: fullscreen)").matches) return;
    var el = document.documentElement;
    el.requestFullscreen({ navigationUI: "hide" }).then(function() {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("landscape");
    }).catch(function() {});
  }
  ["pointerup", "touchend", "mousedown", "keydown"].forEach(function(type) {
    document.addEventListener(type, resumeSound, true);
  });
  document.addEventListener("pointerup", function(e) {
    if (e.pointerType === "touch") askFullscreen();
  }, true);
  document.addEventListener("visibilitychange", function() {
    hidden = document.visibilityState === "hidden";
    _rl_browser_away(hidden ? 1 : 0);
    contexts().forEach(function(ac) {
      (hidden ? ac.suspend() : ac.resume()).catch(function() {});
    });
  });
  window.addEventListener("pagehide", function() { _rl_browser_away(1); });
  window.addEventListener("pageshow", function(e) {
    if (e.persisted && document.visibilityState === "visible") _rl_browser_away(0);
  });
});

void RunPage(const PageOptions& options, AppFactory build) {
  Page& p = P();
  p.build = std::move(build);
  Platform::SetDataPath(options.dataFolder);
  rl_browser_install_page_events();
  MountPersistentFolder(options.dataFolder, Start);
}

const FrameTimes& Times() { return P().times; }

std::vector<double> FrameWorkSince(long long after, long long& first) {
  const Page& p = P();
  const long long last = p.times.frames;  // frame n sits at (n - 1) % kFrameLog
  first = std::max({after + 1, last - kFrameLog + 1, 1LL});
  std::vector<double> out;
  for (long long n = first; n <= last; ++n) out.push_back(p.log[static_cast<size_t>((n - 1) % kFrameLog)]);
  return out;
}

}  // namespace rl::browser
