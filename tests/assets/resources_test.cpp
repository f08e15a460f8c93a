#include "engine/assets/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/testing/test_files.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "(no AssetError)";
}

// Each test gets its own assets folder inside the runtime's temp folder, with a file beside
// it that no asset path may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : root(fs::path(rt.dataDir()) / "assets") {
    fs::create_directories(root);
    WriteFile(fs::path(rt.dataDir()) / "secret.json", R"({"password": "hunter2"})");
    Resources::SetRoot(root.string());
  }
  ~ResourcesTest() override { Resources::SetRoot(""); }

  TestRuntime rt;
  fs::path root;
};

TEST_F(ResourcesTest, LoadsJsonByPathWithoutExtensionKeepingKeyOrder) {
  WriteFile(root / "Settings/Cars/CarsSettings.json", R"({"zeta": 1, "alpha": [1, 2], "mid": "x"})");
  const auto& doc = Resources::LoadJson("Settings/Cars/CarsSettings");
  std::vector<std::string> keys;
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(doc["alpha"][1], 2);
  EXPECT_TRUE(Resources::Exists("Settings/Cars/CarsSettings"));
  EXPECT_FALSE(Resources::Exists("Settings/Cars/Nothing"));
  EXPECT_FALSE(Resources::Exists("Settings/Cars"));  // a folder is not an asset
}

TEST_F(ResourcesTest, MissingAndMalformedAssetsNameThePathAndTheProblem) {
  WriteFile(root / "Levels/Broken.json", "{\n  \"Chunks\": [1, 2,\n  ]\n}\n");
  WriteFile(root / "Levels/Truncated.json", "{\"a\": ");
  fs::create_directories(root / "Levels/Folder.json");

  EXPECT_THAT(ErrorOf([] { Resources::Load("Objects/Cars/Jeep"); }),
              AllOf(HasSubstr("'Objects/Cars/Jeep'"), HasSubstr("not found"),
                    HasSubstr("Objects/Cars/Jeep.json")));
  EXPECT_THAT(ErrorOf([] { Resources::Load("Levels/Broken"); }),
              AllOf(HasSubstr("'Levels/Broken'"), HasSubstr("not valid JSON"),
                    HasSubstr("line 3, column 3")));
  EXPECT_THAT(ErrorOf([] { Resources::Load("Levels/Truncated"); }),
              AllOf(HasSubstr("'Levels/Truncated'"), HasSubstr("not valid JSON")));
  EXPECT_THAT(ErrorOf([] { Resources::Load("Levels/Folder"); }), HasSubstr("not found"));
  // A number beyond double range is the parser's own kind of error, not a syntax error.
  WriteFile(root / "Levels/Huge.json", R"({"Gravity": 3E2716})");
  EXPECT_THAT(ErrorOf([] { Resources::Load("Levels/Huge"); }),
              AllOf(HasSubstr("'Levels/Huge'"), HasSubstr("not valid JSON"), HasSubstr("3E2716")));
  WriteFile(root / "Levels/Twice.json", R"({"a": {"Price": 1, "b": {"Price": 0}, "Price": 2}})");
  EXPECT_THAT(ErrorOf([] { Resources::Load("Levels/Twice"); }),
              AllOf(HasSubstr("'Levels/Twice'"), HasSubstr("key \"Price\" twice")));
  WriteFile(root / "Levels/Apart.json", R"([{"Price": 1}, {"Price": 2, "x": {"Price": 3}}])");
  EXPECT_EQ(Resources::LoadJson("Levels/Apart")[1]["x"]["Price"], 3);
  // A failed load is not cached: fixing the file makes the next load work.
  WriteFile(root / "Levels/Broken.json", R"({"Chunks": []})");
  EXPECT_TRUE(Resources::LoadJson("Levels/Broken")["Chunks"].is_array());
}

// The same key twice is refused however big the object is (objects past a few dozen members
// keep a set of their keys), and a big object without one loads whole, in file order.
TEST_F(ResourcesTest, AKeyTwiceIsFoundInObjectsOfEverySize) {
  auto object = [](int members, int repeated) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += (i ? ", " : "") + fmt::format("\"k{}\": {}", i, i);
    if (repeated >= 0) text += fmt::format(", \"k{}\": 0", repeated);
    return text + "}";
  };
  const std::vector<std::tuple<std::string, std::string>> twice = {
      {object(3, 1), "k1"},                   // a small object
      {object(31, 0), "k0"},                  // the duplicate is the one that makes it big
      {object(40, 2), "k2"},                  // an early key, found in the set
      {object(40, 39), "k39"},                // a key added after the set was made
      {"[1, " + object(50, 45) + "]", "k45"},  // inside an array
  };
  int i = 0;
  for (const auto& [text, key] : twice) {
    SCOPED_TRACE(text.substr(0, 60));
    const std::string path = "Levels/Twice" + std::to_string(i++);
    WriteFile(root / (path + ".json"), text);
    EXPECT_THAT(ErrorOf([&] { Resources::Load(path); }), HasSubstr("key \"" + key + "\" twice"));
  }
  WriteFile(root / "Levels/Big.json", "{\"a\": " + object(100, -1) + ", \"b\": [" + object(40, -1) + "]}");
  const auto& big = Resources::LoadJson("Levels/Big");
  ASSERT_EQ(big["a"].size(), 100u);
  int expected = 0;
  for (const auto& [k, v] : big["a"].items()) {
    EXPECT_EQ(k, "k" + std::to_string(expected));
    EXPECT_EQ(v, expected++);
  }
  EXPECT_EQ(big["b"][0]["k39"], 39);
}

// A document is what the library's own parser makes of the text, however its objects grew:
// members holding objects and arrays, in objects of one to a hundred members, nested.
TEST_F(ResourcesTest, ADocumentIsTheLibrarysOwnParseOfItsText) {
  auto object = [](int members, const std::string& value) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += (i ? ", " : "") + fmt::format("\"m{}\": {}", i, value);
    return text + "}";
  };
  const std::string leaf = R"({"x": [1, 2.5, "three", null, true], "y": {"z": [{"w": -4}]}})";
  for (int members : {1, 2, 3, 4, 5, 8, 9, 17, 33, 100}) {
    SCOPED_TRACE(members);
    const std::string text = object(members, object(3, leaf));
    const std::string path = "Levels/Grown" + std::to_string(members);
    WriteFile(root / (path + ".json"), text);
    EXPECT_EQ(Resources::LoadJson(path), nlohmann::ordered_json::parse(text));
  }
}

// A document read without some members fails as the whole file does, with the line and
// column of the file itself: a fault behind a left-out value, in one, or twice the same key.
TEST_F(ResourcesTest, LeavingMembersOutAMalformedFileFailsAsTheWholeFileDoes) {
  const char* texts[] = {
      "{\"Looks\": [[1, 2], [3, 4]],\n \"a\": [1,\n ]}",
      "{\"a\": 1,\n \"Looks\": [1, {\"b\": 2]}\n",
      "{\"Looks\": {\"c\": \"open}\n",
      "{\"Looks\": [], \"a\": 1, \"a\": 2}",
  };
  int i = 0;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string path = "Objects/Bad" + std::to_string(i++);
    WriteFile(root / (path + ".json"), text);
    const std::string whole = ErrorOf([&] { Resources::Load(path); });
    EXPECT_THAT(whole, HasSubstr("'" + path + "'"));
    EXPECT_EQ(ErrorOf([&] { Resources::LoadLeavingOut(path, {"Looks"}); }), whole);
  }
}

// Names such as level ids come from save data: none may leave the assets folder.
TEST_F(ResourcesTest, PathsThatCouldLeaveTheAssetsFolderAreRefused) {
  const std::string outside = (fs::path(rt.dataDir()) / "secret").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../secret", "'..'"},
      {"Levels/../../secret", "'..'"},
      {outside, "absolute"},
      {"/etc/passwd", "absolute"},
      {"..\\secret", "backslash"},
      {"Levels//Desert", "empty path segment"},
      {"Levels/", "empty path segment"},
      {"./Levels/Desert", "'.'"},
      {"", "empty path"},
      {std::string("Levels\0/../../secret", 20), "NUL"},
  };
  for (const auto& [bound_path, problem] : cases) {
    // A plain reference: lambdas cannot capture a structured binding on every compiler we use.
    const std::string& path = bound_path;
    SCOPED_TRACE(path);
    EXPECT_FALSE(Resources::Exists(path));
    std::string error = ErrorOf([&] { Resources::Load(path); });
    EXPECT_THAT(error, HasSubstr("invalid asset path"));
    EXPECT_THAT(error, HasSubstr(problem));
    EXPECT_THAT(error, Not(HasSubstr("hunter2")));
    EXPECT_THAT(ErrorOf([&] { Resources::ResolveFile(path, "ttf"); }), HasSubstr(problem));
  }
}

TEST_F(ResourcesTest, CacheSharesDocumentsUntilUnusedOnesAreUnloaded) {
  WriteFile(root / "Objects/Levels/Desert.json", R"({"v": 1})");
  WriteFile(root / "Objects/Levels/Hills.json", R"({"v": 1})");
  auto held = Resources::Load("Objects/Levels/Desert");
  const auto* hills = &Resources::LoadJson("Objects/Levels/Hills");
  EXPECT_EQ(Resources::Load("Objects/Levels/Desert"), held);

  // Edits on disk are not seen while cached...
  WriteFile(root / "Objects/Levels/Desert.json", R"({"v": 2})");
  WriteFile(root / "Objects/Levels/Hills.json", R"({"v": 2})");
  EXPECT_EQ(Resources::LoadJson("Objects/Levels/Desert")["v"], 1);
  EXPECT_EQ(&Resources::LoadJson("Objects/Levels/Hills"), hills);

  // ...unloading drops only what nobody holds; a held handle stays valid and cached.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ((*held)["v"], 1);
  EXPECT_EQ(Resources::Load("Objects/Levels/Desert"), held);
  EXPECT_EQ(Resources::LoadJson("Objects/Levels/Hills")["v"], 2);

  held.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::LoadJson("Objects/Levels/Desert")["v"], 2);
}

TEST_F(ResourcesTest, RootAndResolvedFiles) {
  EXPECT_EQ(Resources::Root(), root.string());
  EXPECT_EQ(fs::path(Resources::ResolveFile("Fonts/DejaVuSans", "ttf")),
            root / "Fonts/DejaVuSans.ttf");
  EXPECT_EQ(fs::path(Resources::ResolveFile("Localization/Flags/en.png", "")),
            root / "Localization/Flags/en.png");
  EXPECT_THAT(ErrorOf([] { Resources::ResolveFile("Fonts/DejaVuSans", "/../x"); }),
              HasSubstr("invalid extension"));

  // Back to the default, which is the folder RIDGELINE_ASSETS names.
  const char* env = std::getenv("RIDGELINE_ASSETS");
  const std::string saved = env ? env : "";
  const fs::path other = fs::path(rt.dataDir()) / "other-assets";
  WriteFile(other / "Localization/languages.json", "{}");
  setenv("RIDGELINE_ASSETS", other.c_str(), 1);
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), other.string());
  EXPECT_TRUE(Resources::Exists("Localization/languages"));
  if (env) {
    setenv("RIDGELINE_ASSETS", saved.c_str(), 1);
  } else {
    unsetenv("RIDGELINE_ASSETS");
  }
}

}  // namespace
}  // namespace rl
