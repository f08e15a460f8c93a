/*
 * Checks the logger through LogCapture, which collects finished lines: formatting, the level
 * filter, and what is left of a line whose arguments do not match its format.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace rl {
namespace {

TEST(LogTest, LinesAreFormattedOnceAndDebugStaysBelowTheDefaultLevel) {
  LogCapture log;
  Log::Info("car '{}' at {:.1f} m, gear {}, flags {:#x}", "jeep", 12.345, 3, 255);
  Log::Debug("not shown {}", 1);
  Log::Error("{}", std::string("plain"));
  // `{:.1f}` rounds 12.345 to 12.3 and `{:#x}` writes 255 as 0xff. Comparing the whole list also
  // proves that the Debug line was dropped.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"car 'jeep' at 12.3 m, gear 3, flags 0xff", "plain"}));
}

TEST(LogTest, ArgumentsThatDoNotFitTheFormatStillLeaveALine) {
  LogCapture log;
  int one = 1;
  // Two fields, one argument: only a format built at run time can get here.
  Log::Write(Log::Level::Warn, "first {} second {}", fmt::make_format_args(one));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("first {} second {}"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("log format error"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace rl
