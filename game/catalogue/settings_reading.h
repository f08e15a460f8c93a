#pragma once
// Checks shared by the three settings loaders, on top of the engine's checked JSON reads.
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/json_read.h"
#include "game/catalogue/currency_info.h"

namespace rl::settings_reading {

// A text field that must not be empty (ids, keys, scene names).
std::string RequireText(const nlohmann::ordered_json& object, std::string_view field,
                        const JsonContext& where);
// A field naming a currency asset; an unknown name fails.
std::shared_ptr<const CurrencyInfo> RequireCurrency(const nlohmann::ordered_json& object,
                                                    std::string_view field,
                                                    const JsonContext& where);
// Fails when `id` was seen before in this list.
void RequireUnique(std::set<std::string>& seen, const std::string& id, std::string_view field,
                   const JsonContext& where);
// The document of a settings asset, which must be a JSON object.
const nlohmann::ordered_json& RequireDocument(const nlohmann::ordered_json& doc,
                                              const JsonContext& where);

}  // namespace rl::settings_reading
