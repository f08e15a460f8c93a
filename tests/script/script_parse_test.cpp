// Reading input scripts: what a line becomes, and the mistakes that stop a script before it
// plays, each reported with its file and line.
#include <gtest/gtest.h>

#include "engine/script/input_script.h"
#include "engine/script/script_words.h"

namespace rl::script {
namespace {

TEST(ScriptParse, CommentsBlankLinesAndQuotesKeepTheFileLines) {
  const std::string text =
      "# a whole-line comment\n"
      "\n"
      "tap \"Menu/Play Button\"   # the rest is a comment\r\n"
      "  wait 30f\n"
      "drag 10% 50% to 90% 50% 0.5s\n"
      "press Escape\n";
  // Six lines go in and four come out: the comment and the blank line are dropped but still
  // counted, so the first command keeps number 3.
  const std::vector<ScriptLine> lines = SplitScript(text, "t.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"tap", "Menu/Play Button"}));
  // The text keeps its quotes but loses the trailing comment and the carriage return, while the
  // words lose the quotes.
  EXPECT_EQ(lines[0].text, "tap \"Menu/Play Button\"");
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].text, "wait 30f");
  const InputScript script = ParseInputScript(text, "t.txt");
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[3].line, 6);
  EXPECT_EQ(script.steps[3].text, "press Escape");
}

TEST(ScriptParse, ReadersTakeTimesPointsAndKeys) {
  struct Case {
    std::string line;
    double seconds;
    int frames;
    bool inFrames;
  };
  // Seconds and frames are separate fields: "250ms" gives 0.25 seconds and 0 frames, while "30f"
  // gives 30 frames and leaves the seconds at 0.
  for (const Case& c : std::vector<Case>{{"wait 2s", 2, 0, false},
                                         {"wait 1.5s", 1.5, 0, false},
                                         {"wait 250ms", 0.25, 0, false},
                                         {"wait 30f", 0, 30, true},
                                         {"wait 12 frames", 0, 12, true}}) {
    const std::vector<ScriptLine> lines = SplitScript(c.line, "t.txt");
    StepArgs args(lines[0], "t.txt");
    const Duration d = args.ReadDuration("time");
    EXPECT_DOUBLE_EQ(d.seconds, c.seconds) << c.line;
    EXPECT_EQ(d.frames, c.frames) << c.line;
    EXPECT_EQ(d.inFrames, c.inFrames) << c.line;
    // Every word must be used up, which matters for "12 frames", where the number and its unit are
    // two words.
    EXPECT_TRUE(args.empty()) << c.line;
  }
  const std::vector<ScriptLine> lines = SplitScript("touch 25% 300 Back", "t.txt");
  StepArgs args(lines[0], "t.txt");
  const ScreenPoint p = args.Point("position");
  // Each axis has its own per cent flag, so one point can mix 25 per cent across with 300 pixels
  // down.
  EXPECT_TRUE(p.xPercent);
  EXPECT_FALSE(p.yPercent);
  EXPECT_FLOAT_EQ(p.x, 25);
  EXPECT_FLOAT_EQ(p.y, 300);
  // "Back" is SDL's application back key, not Backspace. Reading it here also shows that Point
  // took exactly two words.
  EXPECT_EQ(args.Key(), SDLK_AC_BACK);
  EXPECT_EQ(KeyFromName("Escape"), SDLK_ESCAPE);
  EXPECT_EQ(KeyFromName("Enter"), SDLK_RETURN);
  EXPECT_EQ(KeyFromName("Right"), SDLK_RIGHT);
}

TEST(ScriptParse, MistakesNameTheFileLineAndWhatWasWrong) {
  struct Case {
    std::string text;
    std::string expected;  // a part of the message
  };
  // Each text holds one mistake. "wait 2" fails for want of a unit, and in "drag 1 2 3 4" the
  // first point takes 1 and 2, so the word "to" is due where 3 stands. The last case has two empty
  // lines first, to show that they count towards the reported line.
  const std::vector<Case> cases = {
      {"wait 1s\njump Menu", "t.txt:2: unknown command \"jump\""},
      {"tap", "t.txt:1: missing widget path"},
      {"wait 2", "must be a time like 2s, 250ms or 30f, not \"2\""},
      {"wait -1s", "must be a time"},
      {"wait scene", "missing scene name"},
      {"wait shown Menu within soon", "must be a time"},
      {"wait until teatime", "t.txt:1: unknown condition \"teatime\""},
      {"wait 1s and more", "t.txt:1: unexpected \"and\""},
      {"hold Menu", "missing how long to hold"},
      {"press Blorp", "unknown key \"Blorp\""},
      {"press Hyper+Tab", "unknown modifier \"Hyper\" in \"Hyper+Tab\""},
      {"press Shift+Blorp", "unknown key \"Blorp\""},
      {"drag 1 2 3 4", "expected \"to\", not \"3\""},
      {"touch 10 abc", "y must be pixels or a per cent, not \"abc\""},
      {"\n\ntap \"Menu", "t.txt:3: a quote is not closed"},
  };
  for (const Case& c : cases) {
    try {
      ParseInputScript(c.text, "t.txt");
      // Reached only when parsing did not throw. It records a failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      // The expected text may stand anywhere in the message, so cases without a file and line
      // check the wording alone.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.text << "\n  gave: " << e.what();
    }
  }
}

TEST(ScriptParse, AMissingFileIsAnError) {
  // An unreadable path gives the same exception type as a parsing mistake, so one catch covers
  // both.
  EXPECT_THROW(LoadInputScript("/nonexistent/ridgeline/script.txt"), ScriptError);
}

}  // namespace
}  // namespace rl::script
