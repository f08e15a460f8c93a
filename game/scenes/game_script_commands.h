#pragma once
// What input scripts can say about this game beyond taps and keys: "autopilot" drives the
// run being played, "wait until empty" / "wait until finished" wait for its tank to run dry or
// for a run to end, the final JSON line carries the coin balance, and "wait scene" also waits
// for the scene loader's fade to end.
namespace rl {
void RegisterGameScriptCommands();
}  // namespace rl
