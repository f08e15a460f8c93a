/*
 * Adds the catalogue's own rules to the engine's JSON reads. Failures go through the caller's
 * context, which knows the place in the file, and the checked value is returned so that calls can
 * be nested.
 */
#include "game/catalogue/settings_reading.h"

namespace rl::settings_reading {

std::string RequireText(const nlohmann::ordered_json& object, std::string_view field,
                        const JsonContext& where) {
  std::string text = Require<std::string>(object, field, where);
  if (text.empty()) where.Fail(field, "must not be empty");
  return text;
}

std::shared_ptr<const CurrencyInfo> RequireCurrency(const nlohmann::ordered_json& object,
                                                    std::string_view field,
                                                    const JsonContext& where) {
  // An empty name is rejected here, before the asset lookup.
  const std::string name = RequireText(object, field, where);
  auto currency = CurrencyInfo::Find(name);
  if (!currency)
    where.Fail(field, "unknown currency \"" + name + "\" (no asset " +
                          CurrencyInfo::AssetPath(name) + ")");
  return currency;
}

void RequireUnique(std::set<std::string>& seen, const std::string& id, std::string_view field,
                   const JsonContext& where) {
  // The insert both tests and records the id, so one set must serve the whole list.
  if (!seen.insert(id).second) where.Fail(field, "duplicate id \"" + id + "\"");
}

const nlohmann::ordered_json& RequireDocument(const nlohmann::ordered_json& doc,
                                              const JsonContext& where) {
  if (!doc.is_object()) where.Fail("", "expected a JSON object, got " + json_read::Show(doc));
  // This is the caller's own object, not a copy, so it must outlive the returned reference.
  return doc;
}

}  // namespace rl::settings_reading
