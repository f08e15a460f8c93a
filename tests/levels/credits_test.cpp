// The credits asset: what a good one gives, what a bad one is told, and the shipped one.
#include <ostream>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/localization.h"
#include "game/levels/credits.h"

namespace rl {
namespace {

// Covers both ways an entry can give its licence: "License" is printed as written, while
// "LicenseKey" is a key whose text is shown, so "CreditsPublicDomain" comes out as "public
// domain".
TEST(CreditsTest, ReadsLibrariesWithTheirLicences) {
  const auto doc = nlohmann::ordered_json::parse(
      R"({"Libraries": [{"Name": "SDL2", "License": "zlib"},
                        {"Name": "SQLite", "LicenseKey": "CreditsPublicDomain"}]})");
  const Credits credits = CreditsFromJson(doc, "Credits");
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(credits.libraries.size(), 2u);
  EXPECT_EQ(CreditsLine(credits.libraries[0]), "SDL2 — zlib");
  EXPECT_EQ(CreditsLine(credits.libraries[1]), "SQLite — public domain");
}

struct BadCase {
  const char* name;
  const char* json;
  // Text that must occur somewhere in the error's message.
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CreditsErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CreditsErrorTest, NamesTheFaultyField) {
  const auto doc = nlohmann::ordered_json::parse(GetParam().json);
  try {
    CreditsFromJson(doc, "Settings/App/Credits");
    // Reached only when nothing was thrown; an exception of another type passes the handler below
    // and fails the test as well.
    FAIL() << "accepted " << GetParam().json;
  } catch (const AssetError& e) {
    // A substring match, so the message may be reworded as long as it still names the field or
    // entry, such as "Libraries[0]".
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bad, CreditsErrorTest,
    ::testing::Values(BadCase{"NoList", R"({})", "Libraries"},
                      BadCase{"NoName", R"({"Libraries": [{"License": "MIT"}]})", "Name"},
                      BadCase{"EmptyName", R"({"Libraries": [{"Name": "", "License": "MIT"}]})", "Name"},
                      BadCase{"NoLicence", R"({"Libraries": [{"Name": "fmt"}]})", "License"},
                      BadCase{"BothLicences",
                              R"({"Libraries": [{"Name": "fmt", "License": "MIT", "LicenseKey": "X"}]})",
                              "License"},
                      BadCase{"NotAnEntry", R"({"Libraries": ["fmt"]})", "Libraries[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped credits read without error and name the libraries the game links.
TEST(CreditsTest, ShippedCreditsNameTheLibraries) {
  const Credits credits = LoadCredits();
  std::string all;
  // The newline keeps a name from matching across two entries.
  for (const auto& library : credits.libraries) all += CreditsLine(library) + "\n";
  for (const char* name : {"SDL2", "Box2D", "OpenAL Soft", "SQLite", "nlohmann/json", "fmt", "spdlog",
                           "CLI11", "DejaVu"})
    EXPECT_NE(all.find(name), std::string::npos) << name << " missing from\n" << all;
  EXPECT_EQ(all.find("{"), std::string::npos) << all;
}

}  // namespace
}  // namespace rl
