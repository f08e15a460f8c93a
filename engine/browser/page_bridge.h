#pragma once
// `window.ridgeline`, what the page and its tests read of the game (installed after the first
// frame):
//   status()          -> {ready, scene, settled, frames, frameMs, frameIntervalMs,
//                         firstFrameMs, longestFrameMs, touches, audio, ...the game's own fields}
//   widgetRect(name)  -> {x, y, w, h} in CSS pixels of the page, or null when no widget of
//                        that name is shown (names as input scripts give them)
//   save()            -> a promise that settles once the last committed save is on IndexedDB
//   frameLog(after)   -> {first, workMs: [...]}: the work of each frame after frame `after`
//                        (of the last 600), from frame `first` on; a stall shows as one frame
// `frameMs` is the mean time the page spent in a frame over the last 60 frames, by its own
// clock; `frameIntervalMs` the mean time between them; `longestFrameMs` the longest frame since
// the page started; `settled` says no scene load or change
// of scene is under way; `touches` counts the fingers the engine holds down; `audio` is the
// state of the sound's AudioContext ("suspended" until the player first acts). Touch stays the only way to play: nothing here presses anything.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace rl::browser {

using StatusField = std::function<nlohmann::json()>;

// A field of status() the engine cannot know (a balance, say); the same key replaces. A
// field that throws reads as null.
void RegisterStatusField(const std::string& key, StatusField field);

// The whole status object, as status() returns it.
nlohmann::json Status();

// Defines window.ridgeline; the page calls it after its first frame.
void InstallBridge();

}  // namespace rl::browser
