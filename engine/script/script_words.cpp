/*
 * Turns script text into words and reads typed values from them. SplitScript cuts the text into
 * numbered lines of words; a StepArgs then walks one line with next_, which each reader moves past
 * what it takes. Word is the base of Number, Point, Key and KeyChord, so a missing word fails in
 * one place. A reader's errors leave through Fail as a ScriptError with file and line, and End
 * catches words nobody took.
 */
#include "engine/script/script_words.h"

#include <SDL_keyboard.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/platform.h"

namespace rl::script {

namespace {

bool ParseNumber(const std::string& text, double& out) {
  // strtod reads nothing from an empty text and leaves end at its end, so it would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "12x" is refused, and isfinite refuses "inf" and "nan".
  return end == text.c_str() + text.size() && std::isfinite(out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // Strictly longer, so a bare unit such as "s" is not a duration without a number.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "2s", "250ms", "30f"; false for anything else.
bool ParseDurationWord(const std::string& word, Duration& out) {
  double v = 0;
  if (EndsWith(word, "ms") && ParseNumber(word.substr(0, word.size() - 2), v)) {
    out = {v / 1000.0, 0, false};
  } else if (EndsWith(word, "s") && ParseNumber(word.substr(0, word.size() - 1), v)) {
    out = {v, 0, false};
  } else if (EndsWith(word, "f") && ParseNumber(word.substr(0, word.size() - 1), v) &&
             v == std::floor(v)) {
    // Frames must be whole: "30f" gives 30, while "1.5f" falls through to false.
    out = {0, static_cast<int>(v), true};
  } else {
    return false;
  }
  return v >= 0;
}

}  // namespace

Vec2 ScreenPoint::Resolve() const {
  const float w = static_cast<float>(Platform::ScreenWidth());
  const float h = static_cast<float>(Platform::ScreenHeight());
  // On a screen 1280 wide, 50% gives 50 / 100 * 1280 = 640; a plain 50 stays 50 pixels.
  return {xPercent ? x / 100.0f * w : x, yPercent ? y / 100.0f * h : y};
}

std::vector<ScriptLine> SplitScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    std::string raw = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();

    ScriptLine line;
    line.number = number;
    std::string word;
    bool inWord = false, quoted = false;
    size_t i = 0;
    for (; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quoted) {
        if (c == '"') quoted = false;
        else word += c;
      } else if (c == '"') {
        // Setting inWord here lets "" count as an empty word. A quote may also open inside a word:
        // a"b c"d becomes the single word ab cd.
        quoted = inWord = true;
      } else if (c == '#') {
        break;
      } else if (c == ' ' || c == '\t') {
        if (inWord) line.words.push_back(word);
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted)
      throw ScriptError(fileName + ":" + std::to_string(number) + ": a quote is not closed");
    if (inWord) line.words.push_back(word);
    // i stopped at the '#' or at the end of the line, so this cuts the comment but keeps the
    // quotes as written.
    line.text = raw.substr(0, i);
    while (!line.text.empty() && (line.text.back() == ' ' || line.text.back() == '\t'))
      line.text.pop_back();
    while (!line.text.empty() && (line.text.front() == ' ' || line.text.front() == '\t'))
      line.text.erase(0, 1);
    // Blank and comment lines are dropped only after number has counted them, so error messages
    // match the file.
    if (!line.words.empty()) lines.push_back(std::move(line));
    if (eol == text.size()) break;
  }
  return lines;
}

// line_ is a reference, so the ScriptLine must outlive this object.
StepArgs::StepArgs(const ScriptLine& line, std::string fileName)
    : line_(line), file_(std::move(fileName)) {}

void StepArgs::Fail(const std::string& message) const {
  throw ScriptError(file_ + ":" + std::to_string(line_.number) + ": " + message + " (in \"" +
                    line_.text + "\")");
}

const std::string& StepArgs::Peek() const {
  static const std::string kNone;
  return empty() ? kNone : line_.words[next_];
}

bool StepArgs::Accept(const std::string& word) {
  if (empty() || line_.words[next_] != word) return false;
  ++next_;
  return true;
}

void StepArgs::Expect(const std::string& word) {
  // Accept leaves next_ alone on a mismatch, so Peek names the offending word.
  if (!Accept(word)) Fail("expected \"" + word + "\"" + (empty() ? "" : ", not \"" + Peek() + "\""));
}

std::string StepArgs::Word(const std::string& what) {
  if (empty()) Fail("missing " + what);
  return line_.words[next_++];
}

double StepArgs::Number(const std::string& what) {
  const std::string w = Word(what);
  double v = 0;
  if (!ParseNumber(w, v)) Fail(what + " must be a number, not \"" + w + "\"");
  return v;
}

std::optional<Duration> StepArgs::OptionalDuration() {
  if (empty()) return std::nullopt;
  Duration d;
  if (ParseDurationWord(Peek(), d)) {
    ++next_;
    return d;
  }
  // "30 frames"
  double v = 0;
  // The unit word must follow, or the number stays unread for another reader; "30 frames" takes
  // both words and gives 30 frames.
  if (next_ + 1 < line_.words.size() && ParseNumber(Peek(), v) && v >= 0 && v == std::floor(v) &&
      (line_.words[next_ + 1] == "frames" || line_.words[next_ + 1] == "frame")) {
    next_ += 2;
    return Duration{0, static_cast<int>(v), true};
  }
  return std::nullopt;
}

Duration StepArgs::ReadDuration(const std::string& what) {
  if (auto d = OptionalDuration()) return *d;
  Fail(empty() ? "missing " + what + " (like 2s, 250ms or 30f)"
               : what + " must be a time like 2s, 250ms or 30f, not \"" + Peek() + "\"");
}

ScreenPoint StepArgs::Point(const std::string& what) {
  ScreenPoint p;
  auto coordinate = [&](float& v, bool& percent, const char* axis) {
    std::string w = Word(what + " (" + axis + ")");
    // "50%" loses its sign and reads as 50 with percent set; a lone "%" leaves an empty text,
    // which ParseNumber refuses.
    percent = !w.empty() && w.back() == '%';
    if (percent) w.pop_back();
    double n = 0;
    if (!ParseNumber(w, n)) Fail(what + ": " + axis + " must be pixels or a per cent, not \"" + w + "\"");
    v = static_cast<float>(n);
  };
  coordinate(p.x, p.xPercent, "x");
  coordinate(p.y, p.yPercent, "y");
  return p;
}

SDL_Keycode StepArgs::Key() {
  const std::string name = Word("key name");
  const SDL_Keycode key = KeyFromName(name);
  if (key == SDLK_UNKNOWN) Fail("unknown key \"" + name + "\"");
  return key;
}

std::vector<SDL_Keycode> StepArgs::KeyChord() {
  const std::string chord = Word("key name");
  std::vector<std::string> names;
  // "+" alone (and a name ending in it, like "Keypad +") is a key, not a joint.
  size_t start = 0;
  // The first and last characters are never joints. In "Ctrl++" the plus at index 4 splits off
  // "Ctrl", and the last one is left as the key name.
  for (size_t i = 1; i + 1 < chord.size(); ++i)
    if (chord[i] == '+' && chord[i - 1] != ' ') {
      names.push_back(chord.substr(start, i - start));
      start = i + 1;
    }
  names.push_back(chord.substr(start));
  std::vector<SDL_Keycode> keys;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    SDL_Keycode key = SDLK_UNKNOWN;
    // Each name but the last must be a modifier, and the left-hand key stands for it.
    if (i + 1 < names.size()) {
      if (name == "Shift") key = SDLK_LSHIFT;
      else if (name == "Ctrl") key = SDLK_LCTRL;
      else if (name == "Alt") key = SDLK_LALT;
      else Fail("unknown modifier \"" + name + "\" in \"" + chord + "\" (Shift, Ctrl or Alt)");
    } else {
      key = KeyFromName(name);
      if (key == SDLK_UNKNOWN) Fail("unknown key \"" + name + "\"");
    }
    keys.push_back(key);
  }
  return keys;
}

void StepArgs::End() {
  if (!empty()) Fail("unexpected \"" + Peek() + "\"");
}

SDL_Keycode KeyFromName(const std::string& name) {
  if (name == "Enter") return SDLK_RETURN;
  if (name == "Esc") return SDLK_ESCAPE;
  if (name == "Back") return SDLK_AC_BACK;
  return SDL_GetKeyFromName(name.c_str());
}

}  // namespace rl::script
