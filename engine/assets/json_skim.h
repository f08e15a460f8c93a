#pragma once
// JSON text with the values of some members cut out, for a reader that needs only the rest of
// a large document: a car template's looks are nine tenths of its bytes and of its parsing
// time, and a process that draws nothing never reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl::json_skim {

// `text` with the value of every member named in `names`, at any depth, replaced by null.
// Strings (escapes included) are read as strings, so a name or a bracket inside one is text.
// Nothing is checked beyond that: the result is for a JSON parser, which reports what is wrong
// with the rest. Empty when a cut value does not end (an open bracket or string): parse the
// whole text then, so that its error is told where it is.
std::optional<std::string> WithoutMembers(std::string_view text, const std::vector<std::string>& names);

}  // namespace rl::json_skim
