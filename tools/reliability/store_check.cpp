// Reads a data folder's save the way the game does at start and prints what it holds as one
// JSON line, for the reliability campaigns:
//   ridgeline_store_check DIR
//   {"persistent":true,"coins":910,"items":["level:meadow"],"best":{"meadow":1118},
//    "previousUsed":false,"fileCopyUsed":false,"newPlayer":false,"moved":false,
//    "fileCopy":"current","log":[...]}
// "fileCopy" says what the save's copy beside the store holds after the read: "current" (the
// store's save), "other" (a good copy of another save: an older one when a kill fell between
// the store's commit and the file's), "none", or "unusable: why".
// With --text FILE it reads a save text instead and prints the same summary, or
// {"refused":"why"} when the game would not read it.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_file_copy.h"
#include "game/catalogue/inventory_json.h"
#include "game/catalogue/inventory_storage.h"

namespace {

nlohmann::ordered_json Summary(const rl::Inventory& inventory) {
  nlohmann::ordered_json out;
  int64_t coins = 0;
  for (const auto& b : inventory.CurrencyBalances)
    if (b.Id == "Coin") coins = b.Balance;
  out["coins"] = coins;
  auto items = nlohmann::ordered_json::array();
  auto best = nlohmann::ordered_json::object();
  for (const auto& car : inventory.CarConfigs) {
    if (car.State == rl::CarState::Opened) items.push_back("car:" + car.Id);
    for (const auto* u : car.AllUpgrades())
      if (u->IsOwned()) items.push_back("upgrade:" + car.Id + "/" + u->Id);
  }
  for (const auto& level : inventory.LevelConfigs) {
    if (level.State == rl::LevelState::Opened) items.push_back("level:" + level.Id);
    best[level.Id] = level.ReachedDistance;
  }
  out["items"] = items;
  out["best"] = best;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Prints what a Ridgeline data folder's save holds, read as the game reads it"};
  std::string dir, textFile;
  cli.add_option("dir", dir, "Data folder holding prefs.db");
  cli.add_option("--text", textFile, "Read this save text instead of a data folder");
  CLI11_PARSE(cli, argc, argv);

  rl::LogCapture log;
  nlohmann::ordered_json out;
  if (!textFile.empty()) {
    std::ifstream in(textFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      out = Summary(rl::InventoryJson::Read(text));
    } catch (const rl::InventoryFormatError& e) {
      out["refused"] = e.what();
    }
  } else {
    if (dir.empty()) {
      std::fprintf(stderr, "a data folder or --text FILE is needed\n");
      return 2;
    }
    rl::KeyValueStore store(dir + "/prefs.db");
    const rl::Inventory inventory = rl::InventoryStorage::Load(store);
    out["persistent"] = store.IsPersistent();
    const auto summary = Summary(inventory);
    for (const auto& [key, value] : summary.items()) out[key] = value;
    out["previousUsed"] = log.Contains("using the previous copy");
    out["fileCopyUsed"] = log.Contains("using the copy kept in");
    out["newPlayer"] = log.Contains("started a new one");
    out["moved"] = log.Contains("moved it to");
    std::string problem;
    const auto copy = rl::InventoryFileCopy::Read(rl::InventoryFileCopy::PathBeside(store), &problem);
    const auto saved = store.GetRaw(rl::InventoryStorage::kKey);
    if (copy) out["fileCopy"] = saved && saved->bytes == *copy ? "current" : "other";
    else out["fileCopy"] = problem.empty() ? "none" : "unusable: " + problem;
    auto lines = nlohmann::ordered_json::array();
    for (const auto& line : log.Lines()) lines.push_back(line.substr(0, 300));
    out["log"] = lines;
  }
  std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}
