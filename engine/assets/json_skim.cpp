#include "engine/assets/json_skim.h"

#include <algorithm>

namespace rl::json_skim {

namespace {

// The index just past the string that opens at `at` (a quote), or npos when it does not close.
size_t StringEnd(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return std::string_view::npos;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The index just past the array or object that opens at `at`, or npos when it does not close.
size_t ContainerEnd(std::string_view text, size_t at) {
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t end = StringEnd(text, i);
      if (end == std::string_view::npos) return end;
      i = end - 1;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> WithoutMembers(std::string_view text, const std::vector<std::string>& names) {
  std::string out;
  out.reserve(text.size() / 4);
  size_t copied = 0;  // text before this index is in `out`
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    const size_t end = StringEnd(text, i);
    if (end == std::string_view::npos) break;  // the parser tells of the open string
    const std::string_view name = text.substr(i + 1, end - i - 2);
    i = end - 1;
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    size_t colon = end;
    while (colon < text.size() && Space(text[colon])) ++colon;
    if (colon == text.size() || text[colon] != ':') continue;  // a string value, not a name
    size_t value = colon + 1;
    while (value < text.size() && Space(text[value])) ++value;
    if (value == text.size() || (text[value] != '[' && text[value] != '{')) continue;  // a plain value stays
    const size_t valueEnd = ContainerEnd(text, value);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    out.append(text.substr(copied, value - copied));
    out += "null";
    copied = valueEnd;
    i = valueEnd - 1;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace rl::json_skim
