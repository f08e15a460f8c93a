/*
 * Loads the title and description keys of the upgrade kinds and turns them into text on request.
 * FromJson builds the list, Instance keeps it in a shared slot, and the two getters search it by
 * kind. The list holds keys, not translated text, so each successful lookup asks the catalogue
 * bridge again.
 */
#include "game/catalogue/upgrade_settings.h"

#include <optional>
#include <set>

#include "engine/assets/resources.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/settings_reading.h"

namespace rl {
namespace {

using namespace settings_reading;

std::optional<UpgradeSettings>& Slot() {
  static std::optional<UpgradeSettings> slot;
  return slot;
}

}  // namespace

const UpgradeSettings& UpgradeSettings::Instance() {
  auto& slot = Slot();
  // If loading throws, the slot stays empty and the next call loads again.
  if (!slot) slot = FromJson(Resources::LoadJson(kResourcePath), kResourcePath);
  return *slot;
}

// References obtained from Instance are invalid after this.
void UpgradeSettings::ResetInstance() { Slot().reset(); }

UpgradeSettings UpgradeSettings::FromJson(const nlohmann::ordered_json& doc,
                                          const std::string& path) {
  JsonContext file(path);
  UpgradeSettings settings;
  // An empty array is accepted here; both getters then return an empty string.
  const auto& kinds = RequireArray(RequireDocument(doc, file), "UpgradeTypeInfos", file);
  std::set<std::string> seen;
  for (size_t i = 0; i < kinds.size(); ++i) {
    JsonContext where = file.Item("UpgradeTypeInfos", i);
    const auto& kind = kinds[i];
    if (!kind.is_object()) where.Fail("", "expected an object, got " + json_read::Show(kind));
    const std::string name = RequireText(kind, "UpgradeType", where);
    where = where.Named(name);
    auto type = UpgradeTypeFromName(name);
    if (!type)
      where.Fail("UpgradeType", "unknown upgrade kind \"" + name +
                                    "\" (expected None, Engine, Transmission, Suspension, "
                                    "Wheels, Fuel or Breaks)");
    // Comparing names is enough to keep kinds unique, because the name table gives each kind one
    // spelling.
    RequireUnique(seen, name, "UpgradeType", where);
    UpgradeTypeInfo info;
    // The dereference relies on Fail above not returning for an unknown name.
    info.UpgradeType = *type;
    info.TitleKey = RequireText(kind, "TitleKey", where);
    info.DescKey = RequireText(kind, "DescKey", where);
    settings.UpgradeTypeInfos.push_back(std::move(info));
  }
  return settings;
}

std::string UpgradeSettings::GetUpgradeTitle(UpgradeType upgradeType) const {
  for (const auto& info : UpgradeTypeInfos)
    if (info.UpgradeType == upgradeType) return CatalogueBridge::Get().LocalizedText(info.TitleKey);
  return "";
}

std::string UpgradeSettings::GetUpgradeDescription(UpgradeType upgradeType) const {
  for (const auto& info : UpgradeTypeInfos)
    if (info.UpgradeType == upgradeType) return CatalogueBridge::Get().LocalizedText(info.DescKey);
  return "";
}

}  // namespace rl
