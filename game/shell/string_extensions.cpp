/*
 * Looks a key up in the shared Localization and returns the text.
 */
#include "game/shell/string_extensions.h"

#include "engine/assets/localization.h"

namespace rl::StringExtensions {

std::string Localize(const std::string& key) { return Localization::Get().Text(key); }

}  // namespace rl::StringExtensions
