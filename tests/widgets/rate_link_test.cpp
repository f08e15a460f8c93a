// The rating link is data, never code: read from the links asset, web links only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/testing/test_runtime.h"
#include "game/widgets/popup_layer.h"

namespace rl {
namespace {

struct LinkCase {
  const char* name;  // the case's test name
  const char* json;  // nullptr: no asset at all
  const char* expected;
};

// Printed into the test's listed name: the links asset.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << (c.json ? c.json : "no asset"); }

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
    ::testing::Values(LinkCase{"NoAsset", nullptr, ""},
                      LinkCase{"EmptyLink", R"j({"RateUrl": ""})j", ""},
                      LinkCase{"NoLinkKey", R"j({})j", ""},
                      LinkCase{"WebLink", R"j({"RateUrl": "https://example.invalid/ridgeline"})j",
                               "https://example.invalid/ridgeline"},
                      LinkCase{"FileLink", R"j({"RateUrl": "file:///etc/passwd"})j", ""},
                      LinkCase{"ScriptLink", R"j({"RateUrl": "javascript:alert(1)"})j", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RateLinkShippedTest, TheGameShipsWithoutALink) {
  TestRuntime rt;
  EXPECT_EQ(ConfiguredRateUrl(), "");
}

}  // namespace
}  // namespace rl
