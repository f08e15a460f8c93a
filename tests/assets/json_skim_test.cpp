#include "engine/assets/json_skim.h"

#include <gtest/gtest.h>

#include <string>

namespace rl {
namespace {

// The values of the named members are cut at any depth, and nothing else is: names and
// brackets inside strings are text, a plain value of a named member stays, and a cut value
// that does not end gives nothing (the whole text is parsed then, for its error).
TEST(JsonSkim, CutsTheNamedMembersValuesAndNothingElse) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;  // nullptr: no result
  };
  const Case cases[] = {
      {"object and array values, nested", R"({"a":1,"Looks":{"x":[1,{"Looks":2}]},"b":[{"Looks" : [1,[2]]}]})",
       R"({"a":1,"Looks":null,"b":[{"Looks" : null}]})"},
      {"brackets and quotes in a cut value's strings", R"({"Looks":[{"t":"]}\"{["}],"c":3})",
       R"({"Looks":null,"c":3})"},
      {"a name inside a string", R"({"s":"\"Looks\": [1]","Looksy":[2]})", R"({"s":"\"Looks\": [1]","Looksy":[2]})"},
      {"a string value that is a name", R"({"k":"Looks","v":[1]})", R"({"k":"Looks","v":[1]})"},
      {"plain values of a named member", R"({"Looks":null,"BackLooks":"x"})", R"({"Looks":null,"BackLooks":"x"})"},
      {"every name given", R"({"BackLooks":{},"Looks":[]})", R"({"BackLooks":null,"Looks":null})"},
      {"an open value", R"({"Looks":[1,{"a":2})", nullptr},
      {"an open string in a value", R"({"Looks":["abc]})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = json_skim::WithoutMembers(c.text, {"Looks", "BackLooks"});
    if (!c.expected) {
      EXPECT_FALSE(out.has_value()) << *out;
    } else {
      ASSERT_TRUE(out.has_value());
      EXPECT_EQ(*out, c.expected);
    }
  }
}

}  // namespace
}  // namespace rl
