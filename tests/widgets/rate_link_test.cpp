// The rating link is data, never code: read from the links asset, web links only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/testing/test_runtime.h"
#include "game/widgets/popup_layer.h"

namespace rl {
namespace {

struct LinkCase {
  const char* json;  // nullptr: no asset at all
  const char* expected;
};

class RateLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(RateLinkTest, OnlyAConfiguredWebLinkIsUsed) {
  TestRuntime rt;
  const std::string previous = Resources::Root();
  const std::string root = rt.dataDir() + "assets";
  std::filesystem::create_directories(root + "/Settings/App");
  if (GetParam().json) std::ofstream(root + "/Settings/App/Links.json") << GetParam().json;
  Resources::SetRoot(root);
  EXPECT_EQ(ConfiguredRateUrl(), GetParam().expected);
  Resources::SetRoot(previous);
}

INSTANTIATE_TEST_SUITE_P(
    Links, RateLinkTest,
    ::testing::Values(LinkCase{nullptr, ""}, LinkCase{R"j({"RateUrl": ""})j", ""},
                      LinkCase{R"j({})j", ""},
                      LinkCase{R"j({"RateUrl": "https://example.invalid/ridgeline"})j",
                               "https://example.invalid/ridgeline"},
                      LinkCase{R"j({"RateUrl": "file:///etc/passwd"})j", ""},
                      LinkCase{R"j({"RateUrl": "javascript:alert(1)"})j", ""}));

TEST(RateLinkShippedTest, TheGameShipsWithoutALink) {
  TestRuntime rt;
  EXPECT_EQ(ConfiguredRateUrl(), "");
}

}  // namespace
}  // namespace rl
