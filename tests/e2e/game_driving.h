#pragma once
// Driving the real game in this process, for the end-to-end tests that boot it in a
// TestRuntime (RegisterGameScenes) and tap through it with ClickWidget.
#include <string>

namespace rl {

class GameplayController;
class TestRuntime;

// The active scene is `name` and no scene load is under way.
bool InScene(TestRuntime& rt, const std::string& name);
// The run in play with its car; null before (and after) that. The loader may still be fading.
GameplayController* PlayingRun();
// The same once the loader is done too.
GameplayController* PlayingRunLoaded();
// In the garage: opens the settings, turns the switch `switchName` off (it must be on until
// then), sees the store's `key` hold 0, and closes the window again.
void TurnOffInTheSettings(TestRuntime& rt, const std::string& switchName, const std::string& key);

}  // namespace rl
