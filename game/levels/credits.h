#pragma once
// Who made the game and what it is built with, for the credits on the level screen, from
// "Settings/App/Credits":
//   { "Libraries": [ {"Name": "SDL2", "License": "zlib"},
//                    {"Name": "SQLite", "LicenseKey": "CreditsPublicDomain"}, ... ] }
// A licence is its short name as the licence itself gives it (shown as is in every language),
// or a localisation key where the words need translating.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rl {

inline constexpr const char* kCreditsAsset = "Settings/App/Credits";

struct CreditsLibrary {
  std::string name;
  std::string license;     // shown as is
  std::string licenseKey;  // or this key's text
};

struct Credits {
  std::vector<CreditsLibrary> libraries;
};

// A credits document, checked: throws AssetError naming the entry and field.
Credits CreditsFromJson(const nlohmann::ordered_json& doc, const std::string& path);
// The credits asset, checked; a missing or malformed one gives no library lines (logged):
// the credits are never worth stopping the menu for.
Credits LoadCredits();
// "SDL2 — zlib"; a licence given by key in the current language.
std::string CreditsLine(const CreditsLibrary& library);

}  // namespace rl
