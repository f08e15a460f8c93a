/*
 * Checks the readers that take typed values out of parsed JSON, mostly through the text of the
 * AssetError they throw. A JsonContext holds the path to the value being read, and the message
 * puts that path before the field name and the problem. ErrorOf turns the throw into a string, so
 * a test can compare the whole message or look for a part of it. The last two tests cover values
 * that must be accepted, defaults, and a source that is not an object at all.
 */
#include "engine/assets/json_read.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rl {
namespace {

using nlohmann::ordered_json;
using ::testing::HasSubstr;

// Without a throw the marker string comes back. It matches none of the expected messages, so a
// reader that wrongly accepts a value fails the comparison. An exception of another type is not
// caught here and fails the test by itself.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "(no AssetError)";
}

const JsonContext kCar = JsonContext("Settings/Cars/CarsSettings").Item("CarsInfos", 2).Named("Jeep");

TEST(JsonReadTest, MessageNamesFileEntryFieldAndProblem) {
  const ordered_json car = {{"Id", "Jeep"}};
  EXPECT_EQ(ErrorOf([&] { Require<int64_t>(car, "Price", kCar); }),
            "Settings/Cars/CarsSettings: CarsInfos[2] \"Jeep\": field \"Price\": missing");
  // Steps after the entry's name are joined with dots, so this context prints as CarsInfos[2]
  // "Jeep".Body.Wheels[1].
  const JsonContext wheel = kCar.Field("Body").Item("Wheels", 1);
  EXPECT_EQ(ErrorOf([&] { Require<float>(ordered_json{{"Radius", "big"}}, "Radius", wheel); }),
            "Settings/Cars/CarsSettings: CarsInfos[2] \"Jeep\".Body.Wheels[1]: field \"Radius\": "
            "expected a number, got a string \"big\"");
}

// An entry's name is quoted as the library writes it as a JSON string, whatever it holds.
TEST(JsonReadTest, AnEntrysNameIsQuotedAsAJsonString) {
  // Names that are easy to quote wrongly: empty, with quotes, a backslash, a tab, a NUL, two-byte
  // UTF-8 or DEL. The NUL one needs its length of 6, since the literal alone would end after
  // "nul".
  const std::vector<std::string> ids = {"Jeep", "", "rover_engine_4", "a b~", "say \"hi\"", "back\\slash",
                                        "tab\there", std::string("nul\0in", 6), "caf\xc3\xa9", "\x7f"};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const std::string quoted = ordered_json(id).dump();
    // An empty field name drops the field part, leaving the context and the problem.
    EXPECT_EQ(ErrorOf([&] { JsonContext("F").Named(id).Fail("", "x"); }), "F: " + quoted + ": x");
    EXPECT_EQ(ErrorOf([&] { JsonContext("F").Field("E").Named(id).Fail("", "x"); }), "F: E " + quoted + ": x");
  }
}

// Each bad value: what the reader must say about it.
TEST(JsonReadTest, WrongValuesAreRefusedWithTheReason) {
  // The reader gets an object whose one member "v" holds the value. The problem may be just the
  // start of the expected text, as the check looks for a substring.
  struct Case {
    const char* name;
    std::function<void(const ordered_json&)> read;
    ordered_json value;
    std::string problem;
  };
  // The range cases sit just past what the type holds or far beyond it: 3000000000 is above int's
  // 2147483647, and 1e300 is above the largest float, about 3.4e38. Types are not converted
  // either: 1 is no bool and "4" is no int. A text of 200 characters is shown as its first 56 and
  // three dots.
  const std::vector<Case> cases = {
      {"text for int", [](auto& o) { Require<int>(o, "v", kCar); }, "12a",
       "expected an integer, got a string \"12a\""},
      {"fraction for int", [](auto& o) { Require<int>(o, "v", kCar); }, 1.5,
       "expected an integer, got a number 1.5"},
      {"int overflow", [](auto& o) { Require<int>(o, "v", kCar); }, 3000000000LL,
       "out of range: 3000000000 does not fit [-2147483648, 2147483647]"},
      {"negative uint32", [](auto& o) { Require<uint32_t>(o, "v", kCar); }, -1, "out of range"},
      {"huge for float", [](auto& o) { Require<float>(o, "v", kCar); }, 1e300, "out of range"},
      {"number for bool", [](auto& o) { Require<bool>(o, "v", kCar); }, 1,
       "expected true or false, got an integer 1"},
      {"number for string", [](auto& o) { Require<std::string>(o, "v", kCar); }, 7,
       "expected a string, got an integer 7"},
      {"null for string", [](auto& o) { Require<std::string>(o, "v", kCar); }, nullptr,
       "expected a string, got null"},
      {"above range", [](auto& o) { RequireInRange<int>(o, "v", 0, 3, kCar); }, 5,
       "out of range: 5 is not within [0, 3]"},
      {"below range", [](auto& o) { RequireInRange<float>(o, "v", 0.0f, 1.0f, kCar); }, -0.5,
       "out of range: -0.5 is not within [0.0, 1.0]"},
      {"optional of wrong type", [](auto& o) { Optional<int>(o, "v", 4, kCar); }, "4",
       "expected an integer, got a string \"4\""},
      {"optional out of range", [](auto& o) { OptionalInRange<int>(o, "v", 4, 0, 9, kCar); }, 10,
       "out of range: 10 is not within [0, 9]"},
      {"object expected", [](auto& o) { RequireObject(o, "v", kCar); }, ordered_json::array(),
       "expected an object, got an array"},
      {"array expected", [](auto& o) { RequireArray(o, "v", kCar); }, ordered_json::object(),
       "expected an array, got an object"},
      {"long text is cut", [](auto& o) { Require<int>(o, "v", kCar); }, std::string(200, 'x'),
       "expected an integer, got a string \"" + std::string(56, 'x') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A pair in braces that starts with a string becomes an object member, so this builds {"v":
    // value} even when the value is itself an array.
    std::string error = ErrorOf([&] { c.read(ordered_json{{"v", c.value}}); });
    EXPECT_THAT(error, HasSubstr("field \"v\": " + c.problem));
  }
}

TEST(JsonReadTest, GoodValuesAndDefaults) {
  const ordered_json o = {{"i", 3},  {"big", 5000000000LL}, {"f", 2},          {"r", 0.25},
                          {"s", "x"}, {"b", false},        {"n", nullptr},     {"a", {1, 2}}};
  EXPECT_EQ(Require<int>(o, "i", kCar), 3);
  EXPECT_EQ(Require<int64_t>(o, "big", kCar), 5000000000LL);
  EXPECT_EQ(Require<float>(o, "f", kCar), 2.0f);  // an integer is a fine number
  EXPECT_EQ(Require<double>(o, "r", kCar), 0.25);
  EXPECT_EQ(Require<std::string>(o, "s", kCar), "x");
  EXPECT_FALSE(Require<bool>(o, "b", kCar));
  EXPECT_EQ(Optional<int>(o, "absent", 9, kCar), 9);
  EXPECT_EQ(Optional<int>(o, "n", 9, kCar), 9);  // null counts as absent
  // The default 9 lies outside [0, 3] and is still returned: the range applies to a value found in
  // the document, not to the caller's default.
  EXPECT_EQ(OptionalInRange<int>(o, "absent", 9, 0, 3, kCar), 9);  // the default is ours
  // Both ends belong to the range, so 3 passes in [3, 3].
  EXPECT_EQ(RequireInRange<int>(o, "i", 3, 3, kCar), 3);
  EXPECT_EQ(RequireArray(o, "a", kCar).size(), 2u);
  // As reads a value already in hand, so the context has to name the element itself, and the
  // message gets no field part.
  EXPECT_EQ(As<int>(o["a"][1], kCar.Item("a", 1)), 2);
  EXPECT_THAT(ErrorOf([&] { As<std::string>(o["a"][0], JsonContext("Levels/L1").Item("a", 0)); }),
              "Levels/L1: a[0]: expected a string, got an integer 1");
}

TEST(JsonReadTest, ReadingFromSomethingThatIsNotAnObject) {
  EXPECT_EQ(ErrorOf([] { Require<int>(ordered_json::array({1}), "Price", kCar); }),
            "Settings/Cars/CarsSettings: CarsInfos[2] \"Jeep\": expected an object, got an array");
  // A source of the wrong type is not the same as an absent member: Optional throws here instead
  // of returning its default 0.
  EXPECT_THAT(ErrorOf([] { Optional<int>(ordered_json(3), "Price", 0, JsonContext("X")); }),
              HasSubstr("X: expected an object, got an integer 3"));
}

}  // namespace
}  // namespace rl
