#pragma once
// The words of one script line and typed readers over them. A line is split at spaces;
// "double quotes" keep spaces inside one word; '#' starts a comment outside quotes. Every
// reader names what it expected when the line does not have it, so a mistyped script stops
// before it plays with the file and line of the mistake.
#include <SDL_keycode.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rl::script {

// A mistake in a script: the text already says "file:line: ...".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A length of time written as "2s", "1.5s", "250ms", "30f" or "30 frames".
struct Duration {
  double seconds = 0;
  int frames = 0;
  bool inFrames = false;
};

// A screen position: pixels from the bottom-left corner ("640 200"), or per cent of the
// screen's width and height ("50% 20%"); the two may be mixed.
struct ScreenPoint {
  float x = 0, y = 0;
  bool xPercent = false, yPercent = false;
  Vec2 Resolve() const;  // pixels on the current screen, y up from the bottom
};

struct ScriptLine {
  int number = 0;     // 1-based line in the file
  std::string text;   // the line as written, without its comment
  std::vector<std::string> words;
};

// Lines with at least one word; throws ScriptError on an unclosed quote.
std::vector<ScriptLine> SplitScript(const std::string& text, const std::string& fileName);

class StepArgs {
 public:
  StepArgs(const ScriptLine& line, std::string fileName);

  const ScriptLine& line() const { return line_; }
  bool empty() const { return next_ >= line_.words.size(); }
  // The next word without taking it ("" at the end).
  const std::string& Peek() const;
  // Takes the next word if it is `word`.
  bool Accept(const std::string& word);
  void Expect(const std::string& word);

  std::string Word(const std::string& what);
  double Number(const std::string& what);
  Duration ReadDuration(const std::string& what);
  std::optional<Duration> OptionalDuration();
  ScreenPoint Point(const std::string& what);
  SDL_Keycode Key();
  // A key with the modifiers held while it is pressed, written "Shift+Tab" or "Ctrl+Alt+X":
  // the modifiers first, the key last.
  std::vector<SDL_Keycode> KeyChord();
  // Throws when words are left over.
  void End();

  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const ScriptLine& line_;
  std::string file_;
  size_t next_ = 1;  // words[0] is the command
};

// "Escape", "Right", "Return", "A", ... as SDL names them; also "Enter", "Esc" and "Back" (the
// phone's back button). 0 when unknown.
SDL_Keycode KeyFromName(const std::string& name);

}  // namespace rl::script
