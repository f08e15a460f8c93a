#pragma once
// The game as a web page. The browser owns the loop: main() returns, and every animation
// frame the page runs one frame of the application.
//
// RunPage mounts the data folder on IndexedDB (the save) and waits until what was saved there
// is read back; only then is the application built, so the first scene already finds the
// player's progress. From then on:
//   - frames run on the browser's animation frames, at most at the game's target frame rate
//     (a 120 Hz phone does not draw twice as often as the game asks);
//   - every committed save is copied to IndexedDB (Platform::NotifyDataWritten);
//   - a hidden tab is the player going away: the application's pause path runs at once (the
//     run pauses, the save is written, the sound goes quiet) and the save is copied;
//   - the first tap or key starts the sound (browsers keep audio off until the player acts),
//     and a tap on a phone asks for fullscreen in landscape where the browser allows it;
//   - after the first frame, `window.ridgeline` is there (page_bridge.h).
// The canvas's backing store follows its CSS size times the device's pixel ratio through
// SDL's window (resizable, high-DPI), and with it the screen size the game lays out for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {
class Application;
}

namespace rl::browser {

struct PageOptions {
  std::string dataFolder = "/data";  // mounted on IndexedDB; the application's data path
};

// Builds the application once the data folder is ready; the folder is already the
// platform's data path then.
using AppFactory = std::function<std::unique_ptr<Application>()>;

// Returns at once; the page goes on after main returns.
void RunPage(const PageOptions& options, AppFactory build);

// Frame timing of the page's own clock (performance.now), for the bridge.
struct FrameTimes {
  long long frames = 0;
  double meanWorkMs = 0;      // time spent inside the frame callback, mean of the last 60
  double meanIntervalMs = 0;  // time between frames run, mean of the last 60
  double longestWorkMs = 0;   // the longest frame callback since the page started
  double firstFrameMs = -1;   // since the page's navigation start; -1 before the first frame
};
const FrameTimes& Times();

// The work of each frame (as meanWorkMs counts it) after frame `after`, oldest first, for as
// many of the last kFrameLog frames as there are; `first` is the number of the first one given
// (frames count from 1).
constexpr int kFrameLog = 600;
std::vector<double> FrameWorkSince(long long after, long long& first);

}  // namespace rl::browser
