#pragma once
// One-line text lookup for game code: StringExtensions::Localize("MenuPlayButton") gives the
// same text as asking Localization directly, in the loaded language.
#include <string>

namespace rl::StringExtensions {

std::string Localize(const std::string& key);

}  // namespace rl::StringExtensions
