/*
 * Plays an input script through the game and gathers what a test can check afterwards: exit code,
 * report, save text, completed runs, event names and output. PlayScript does this inside the test
 * process on a TestRuntime, while PlayScriptInBinary starts the built program on a temporary
 * folder and reads back what it left there. Both fill the same ScriptPlay and share ReadStore, and
 * both read the store only once the game has gone through its quit or its process has ended.
 */
#include "tests/e2e/script_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/script/input_script.h"
#include "engine/script/script_runner.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/shell/analytics_manager.h"
#include "game/shell/app_stat.h"
#include "tests/e2e/shell_command.h"

namespace rl::e2e {

// Starts and ends in the garage, so copies can be joined to play several runs in a row.
const char* const kMeadowRunFromTheGarage = R"(
tap StartButton
wait scene Level_Meadow
autopilot
wait shown ResultWindow/Panel/GarageButton
tap ResultWindow/Panel/GarageButton
wait scene GarageMenu
wait 0.5s
)";

// Gives -1, never an exception, when the save is empty or not JSON, or has no Coin entry, so a
// missing balance differs from a balance of 0.
int64_t ScriptPlay::balance() const {
  const auto record = nlohmann::json::parse(inventory, nullptr, false);
  if (record.is_discarded() || !record.contains("CurrencyBalances")) return -1;
  for (const auto& b : record["CurrencyBalances"])
    if (b.value("Id", "") == "Coin") return b.value("Balance", int64_t{-1});
  return -1;
}

int ScriptPlay::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

namespace {

void ReadStore(KeyValueStore& store, ScriptPlay& play) {
  play.inventory = store.GetString("Inventory");
  play.completedRuns = store.GetInt(AppStat::kCompletedGameplaySessionsKey);
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two lines. Empty lines in
// between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    lines.push_back(text.substr(pos, eol - pos));
    pos = eol + 1;
  }
  return lines;
}

}  // namespace

ScriptPlay PlayScript(const std::string& script, int64_t maxFrames) {
  ScriptPlay play;
  {
    // As a program start: the choice of car and level comes from this play's fresh store,
    // never from an earlier play in the same test process.
    GameplayContext::Forget();
    TestRuntime rt;
    RegisterGameScenes(rt.scenes());
    auto* runner = rt.app().AddModule(std::make_unique<script::ScriptRunner>(
        script::ParseInputScript(script, "script"), script::ScriptRunner::Options{true, nullptr}));
    rt.scenes().LoadSceneNow("Boot");
    for (int64_t f = 0; f < maxFrames && !rt.app().quitRequested(); ++f) rt.Frame();
    // Has to come before the exit code and report are read, so that both are taken from a stopped
    // script.
    if (!runner->finished()) runner->Stop("the test's frame limit came first");
    play.exitCode = rt.app().exitCode();
    play.report = runner->Report();
    // The quit path a window close takes, so whatever the game writes on quitting is in.
    rt.app().NotifyQuit();
    ReadStore(KeyValueStore::Main(), play);
    for (const AnalyticsEvent& e : AnalyticsManager::Outbox()) play.events.push_back(e.name);
    // The outbox is read before this closes it, and the log below while the runtime still exists.
    AnalyticsManager::Close();
    for (const std::string& line : rt.log().Lines()) play.output += line + "\n";
  }
  return play;
}

ScriptPlay PlayScriptInBinary(const std::string& script, const std::vector<std::string>& args) {
  ScriptPlay play;
  std::string dir = (std::filesystem::temp_directory_path() / "ridgeline-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so dir names the new folder from here on.
  if (!mkdtemp(dir.data())) throw std::runtime_error("cannot create a temporary folder");
  dir += "/";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the game starts.
  std::ofstream(dir + "script.txt") << script;
  std::string command = Quote(RIDGELINE_BINARY) + " --headless --data-dir " + Quote(dir) +
                        " --input " + Quote(dir + "script.txt");
  for (const std::string& a : args) command += " " + Quote(a);
  // The log goes to a file of its own, which keeps its lines out of the search for the report; it
  // joins the output afterwards.
  CommandResult run = RunShellCommand(command + " 2>" + Quote(dir + "log.txt"));
  play.exitCode = run.exitCode;
  play.output = std::move(run.output);
  // The JSON line is the last line that is one.
  for (const std::string& line : Lines(play.output))
    if (!line.empty() && line[0] == '{') play.report = nlohmann::json::parse(line, nullptr, false);
  if (play.report.is_discarded()) play.report = nullptr;
  {
    std::ifstream log(dir + "log.txt");
    play.output += std::string(std::istreambuf_iterator<char>(log), {});
  }
  if (std::filesystem::exists(dir + "prefs.db")) {
    KeyValueStore store(dir + "prefs.db");
    ReadStore(store, play);
  }
  const std::string outbox =
      RunShellCommand(Quote(RIDGELINE_BINARY) + " --analytics --data-dir " + Quote(dir) + " 2>/dev/null").output;
  // One event a line: id, time, name, parameters, separated by tabs.
  for (const std::string& line : Lines(outbox)) {
    // For "7\t12\tOpenCar\tx" the tabs are at 1, 4 and 12, so the name is the 7 characters from 5.
    // A missing tab carries npos onward, since npos + 1 would wrap to 0 and search from the start
    // again; such a line is skipped.
    const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    const size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
    if (c != std::string::npos) play.events.push_back(line.substr(b + 1, c - b - 1));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return play;
}

}  // namespace rl::e2e
