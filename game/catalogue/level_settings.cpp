/*
 * Reads the level catalogue from JSON into checked LevelInfo entries and keeps one shared copy.
 * Instance fills the shared slot on demand, while SetInstance and ResetInstance replace or empty
 * it. References and LevelInfo pointers taken from the shared copy must therefore not be kept
 * across those two calls.
 */
#include "game/catalogue/level_settings.h"

#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/resources.h"
#include "game/catalogue/settings_reading.h"

namespace rl {
namespace {

using namespace settings_reading;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// A function-local static is built at the first call, so it does not depend on the initialisation
// order of other files.
std::optional<LevelSettings>& Slot() {
  static std::optional<LevelSettings> slot;
  return slot;
}

}  // namespace

const LevelSettings& LevelSettings::Instance() {
  auto& slot = Slot();
  // The slot is assigned after FromJson returns, so a load that throws leaves it empty and the
  // next call tries again.
  if (!slot) slot = FromJson(Resources::LoadJson(kResourcePath), kResourcePath);
  return *slot;
}

void LevelSettings::ResetInstance() { Slot().reset(); }

void LevelSettings::SetInstance(LevelSettings settings) { Slot() = std::move(settings); }

LevelSettings LevelSettings::FromJson(const nlohmann::ordered_json& doc, const std::string& path) {
  JsonContext file(path);
  LevelSettings settings;
  const auto& levels = RequireArray(RequireDocument(doc, file), "LevelsInfo", file);
  if (levels.empty()) file.Fail("LevelsInfo", "the game needs at least one level");
  std::set<std::string> ids;
  for (size_t i = 0; i < levels.size(); ++i) {
    JsonContext where = file.Item("LevelsInfo", i);
    const auto& level = levels[i];
    if (!level.is_object()) where.Fail("", "expected an object, got " + json_read::Show(level));
    LevelInfo info;
    // The id is read first so that errors in the later fields can name the level.
    info.Id = RequireText(level, "Id", where);
    where = where.Named(info.Id);
    RequireUnique(ids, info.Id, "Id", where);
    info.LocalizationKey = RequireText(level, "LocalizationKey", where);
    // Zero and negative prices are accepted; LevelProgress opens such levels from the start.
    info.Price = RequireInRange<int>(level, "Price", kMinInt, kMaxInt, where);
    info.Currency = RequireCurrency(level, "Currency", where);
    info.SceneName = RequireText(level, "SceneName", where);
    info.BronzeCupDistance =
        RequireInRange<int>(level, "BronzeCupDistance", kMinInt, kMaxInt, where);
    info.BronzeCupReward = RequireInRange<int>(level, "BronzeCupReward", 0, kMaxInt, where);
    info.SilverCupDistance =
        RequireInRange<int>(level, "SilverCupDistance", kMinInt, kMaxInt, where);
    info.SilverCupReward = RequireInRange<int>(level, "SilverCupReward", 0, kMaxInt, where);
    info.GoldCupDistance = RequireInRange<int>(level, "GoldCupDistance", kMinInt, kMaxInt, where);
    info.GoldCupReward = RequireInRange<int>(level, "GoldCupReward", 0, kMaxInt, where);
    // The gold mark is the level's length: the run ends there and the trip bar scales by it,
    // so a lower mark beyond it could never be paid.
    if (info.GoldCupDistance < info.SilverCupDistance ||
        info.GoldCupDistance < info.BronzeCupDistance)
      where.Fail("GoldCupDistance", "must be the largest of the three cup distances");
    settings.LevelsInfo.push_back(std::move(info));
  }
  return settings;
}

// The pointer refers into LevelsInfo, so changing that vector can leave it dangling.
const LevelInfo* LevelSettings::GetLevelInfoById(const std::string& levelId) const {
  for (const auto& level : LevelsInfo)
    if (level.Id == levelId) return &level;
  return nullptr;
}

}  // namespace rl
