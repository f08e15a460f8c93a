/*
 * Answers a web page's questions about the running game through an object on `window`. Each
 * JavaScript method calls an exported C function, which leaves its answer as text in one shared
 * string and returns a pointer into it; the JavaScript copies that text at once, before another
 * call overwrites it. Status combines engine state with fields the game has registered, and the
 * JavaScript side adds the audio state. The save method instead relies on a function that mounting
 * the persistent folder defines, which happens before the application is built.
 */
#include "engine/browser/page_bridge.h"

#include <emscripten.h>

#include <utility>
#include <vector>

#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/browser/page.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/script/script_commands.h"
#include "engine/script/widget_path.h"

namespace rl::browser {

namespace {

// Created on first use and not destroyed, so registration works even from another file's static
// initialisers.
std::vector<std::pair<std::string, StatusField>>& Fields() {
  static auto* fields = new std::vector<std::pair<std::string, StatusField>>;
  return *fields;
}

// Answers handed to JavaScript stay alive until the next call.
std::string g_answer;

}  // namespace

// Replacing keeps the field's place in the list. An empty function is accepted here; calling it in
// Status throws, so it reads as null.
void RegisterStatusField(const std::string& key, StatusField field) {
  for (auto& [k, f] : Fields())
    if (k == key) {
      f = std::move(field);
      return;
    }
  Fields().emplace_back(key, std::move(field));
}

nlohmann::json Status() {
  nlohmann::json j;
  const FrameTimes& t = Times();
  // Already true when the page first sees the bridge, because the frame is counted before
  // InstallBridge is called.
  j["ready"] = t.frames > 0;
  Scene* active = SceneManager::Get().GetActiveScene();
  j["scene"] = active ? active->name() : "";
  j["settled"] = !SceneManager::Get().Busy() && !script::LoadingElsewhere();
  j["frames"] = t.frames;
  j["frameMs"] = t.meanWorkMs;
  j["frameIntervalMs"] = t.meanIntervalMs;
  j["firstFrameMs"] = t.firstFrameMs;
  j["longestFrameMs"] = t.longestWorkMs;
  int fingers = 0;
  for (const Touch& touch : Input::touches())
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) ++fingers;
  j["touches"] = fingers;
  // These come after the engine's values, so a game field registered under a key such as "scene"
  // overrides the engine's.
  for (const auto& [key, field] : Fields()) {
    try {
      j[key] = field();
    } catch (const std::exception& e) {
      j[key] = nullptr;
      Log::Error("page status: field \"{}\" failed: {}", key, e.what());
    }
  }
  return j;
}

}  // namespace rl::browser

extern "C" EMSCRIPTEN_KEEPALIVE const char* rl_browser_status_json() {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw out of this exported function.
  rl::browser::g_answer = rl::browser::Status().dump(-1, ' ', false,
                                                      nlohmann::json::error_handler_t::replace);
  return rl::browser::g_answer.c_str();
}

// The widget's rectangle in the game's screen pixels, from the top left ("" when not shown):
// "x y w h screenWidth screenHeight". The page turns it into CSS pixels with the canvas's
// place on the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rl_browser_widget_rect(const char* name) {
  // Cleared first so that a null name, an unknown widget or one with no area returns an empty
  // string, which the JavaScript turns into null.
  rl::browser::g_answer.clear();
  rl::WidgetPlace place;
  if (name && rl::FindWidgetPlace(name, place) && place.width > 0 && place.height > 0) {
    const float screenH = static_cast<float>(rl::Platform::ScreenHeight());
    const float left = place.center.x - place.width / 2;
    // The widget's centre is measured from the bottom, the answer from the top. On a screen 720
    // high, a centre at 100 and a height of 40 give 720 - 120 = 600.
    const float top = screenH - (place.center.y + place.height / 2);
    rl::browser::g_answer = std::to_string(left) + " " + std::to_string(top) + " " +
                            std::to_string(place.width) + " " + std::to_string(place.height) +
                            " " + std::to_string(rl::Platform::ScreenWidth()) + " " +
                            std::to_string(rl::Platform::ScreenHeight());
  }
  return rl::browser::g_answer.c_str();
}

// The work of the frames after frame `after`: "first ms ms ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* rl_browser_frame_log(double after) {
  long long first = 0;
  // `first` may be later than asked: after 1000 frames, asking from 0 starts at 401, the oldest
  // still held. Asking from 1000 gives just "1001" with no times.
  const std::vector<double> work = rl::browser::FrameWorkSince(static_cast<long long>(after), first);
  rl::browser::g_answer = std::to_string(first);
  for (double ms : work) rl::browser::g_answer += " " + std::to_string(ms);
  return rl::browser::g_answer.c_str();
}

EM_JS(void, rl_browser_define_bridge, (), {
  function call(name, arg) {
    var ptr;
    if (arg === undefined) {
      ptr = _rl_browser_status_json();
    } else {
      var bytes = lengthBytesUTF8(arg) + 1;
      var buf = _malloc(bytes);
      stringToUTF8(arg, buf, bytes);
      // The name buffer can be freed before the answer is read, as the returned pointer refers to
      // the shared string and not to this buffer.
      try { ptr = _rl_browser_widget_rect(buf); } finally { _free(buf); }
    }
    return UTF8ToString(ptr);
  }
  var bridge = {};
  bridge["status"] = function() {
    var s = JSON.parse(call("status"));
    s["audio"] = Module["ridgelineAudioState"] ? Module["ridgelineAudioState"]() : "none";
    return s;
  };
  bridge["widgetRect"] = function(name) {
    // String() turns a missing name into the text "undefined", so the call cannot fall into the
    // status branch.
    var text = call("widgetRect", String(name));
    if (!text) return null;
    var n = text.split(" ").map(Number);
    var canvas = Module["canvas"];
    var box = canvas.getBoundingClientRect();
    // Scales from game pixels to CSS pixels: a canvas 800 wide showing a 1600-wide screen gives
    // 0.5. The scroll offsets added below turn viewport positions into page positions.
    var sx = box.width / n[4], sy = box.height / n[5];
    var r = {};
    r["x"] = box.left + window.scrollX + n[0] * sx;
    r["y"] = box.top + window.scrollY + n[1] * sy;
    r["w"] = n[2] * sx;
    r["h"] = n[3] * sy;
    return r;
  };
  bridge["save"] = function() { return Module["ridgelineSaved"](); };
  bridge["frameLog"] = function(after) {
    // A missing or non-numeric argument becomes 0, which asks for all the frames still held.
    var n = UTF8ToString(_rl_browser_frame_log(Number(after) || 0)).split(" ").map(Number);
    return { "first": n[0], "workMs": n.slice(1) };
  };
  window["ridgeline"] = bridge;
});

namespace rl::browser {

void InstallBridge() { rl_browser_define_bridge(); }

}  // namespace rl::browser
