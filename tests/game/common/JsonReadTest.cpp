/*
 * Checks reading JSON from outside in: parsing a text under limits on size, depth and entries,
 * turning a parsed value into an int or float, and finding members by key. Errors are compared
 * whole where possible, because they name the place by a path that starts with the caller's own
 * root name, such as doc.a[0].b.
 */
#include "game/common/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace game::jsonread {
namespace {

struct ParseCase {
  const char* name;
  std::string text;
  ParseLimits limits;
  const char* error;  // null: the text parses
};

ParseLimits Depth(int depth) {
  ParseLimits limits;
  limits.maxDepth = depth;
  return limits;
}

TEST(JsonReadTest, ParsingStopsAtTheFirstLimitAndNamesWhere) {
  ParseLimits entries;
  entries.maxArrayEntries = 2;
  ParseLimits keys;
  keys.maxObjectKeys = 1;
  ParseLimits bytes;
  bytes.maxBytes = 4;
  // Limits are inclusive. The first text opens four levels, object, array, object, array, so it
  // passes at 4 and fails at 3 on the innermost one, b. Brackets inside strings are not levels,
  // even after an escaped quote.
  const ParseCase cases[] = {
      {"within the depth", R"({"a":[{"b":[]}]})", Depth(4), nullptr},
      {"one too deep", R"({"a":[{"b":[]}]})", Depth(3), "doc.a[0].b nests deeper than 3 levels"},
      {"brackets in a string", R"({"id":"[[[[{{{{"})", Depth(1), nullptr},
      {"an escaped quote stays in the string", R"({"id":"\"[[[["})", Depth(1), nullptr},
      {"too many entries", R"({"list":[1,2,3]})", entries, "doc.list has more than 2 entries"},
      {"too many keys", R"({"a":1,"b":2})", keys, "doc has more than 1 keys"},
      {"too long", R"({"a":1})", bytes, "the text is 7 bytes of text; at most 4 are allowed"},
  };
  for (const ParseCase& c : cases) {
    Json json;
    std::string error;
    const bool parsed = Parse(c.text, "the text", "doc", c.limits, json, &error);
    EXPECT_EQ(parsed, c.error == nullptr) << c.name << ": " << error;
    if (c.error) {
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
  // Deep enough to exhaust a recursive reader's stack; refused while it is read.
  Json json;
  std::string error;
  EXPECT_FALSE(Parse(std::string(100000, '['), "the text", "", Depth(64), json, &error));
  // The 64 allowed brackets each add one [0] to the path, and the 65th is refused there. The root
  // name is empty, so the path starts with the index.
  std::string where;
  for (int i = 0; i < 64; ++i) where += "[0]";
  EXPECT_EQ(error, where + " nests deeper than 64 levels");
  EXPECT_FALSE(Parse("{\"a\":", "the text", "", ParseLimits{}, json, &error));
  // Only the start is compared, as the rest may be the JSON library's own wording.
  EXPECT_EQ(error.rfind("the text is not valid JSON: ", 0), 0u) << error;
}

// 12.0 counts as whole. 3000000000 exceeds the largest int, 2147483647, and 18446744073709551615
// is the top unsigned 64-bit value, which a plain cast would turn into -1. A successful read
// leaves the error empty.
TEST(JsonReadTest, NumbersAreReadWholeAndInRangeWithTheirPathInTheError) {
  struct Case {
    const char* text;
    bool ok;
    int value;
    const char* error;
  };
  const Case cases[] = {
      {"12", true, 12, ""},
      {"12.0", true, 12, ""},
      {"12.5", false, 0, "x is 12.5; a whole number is expected"},
      {"3000000000", false, 0, "x is 3000000000, out of range for a whole number"},
      {"18446744073709551615", false, 0, "x is 18446744073709551615, out of range for a whole number"},
      {"\"7\"", false, 0, "x is a string; a whole number is expected"},
      {"null", false, 0, "x is null; a whole number is expected"},
  };
  for (const Case& c : cases) {
    int value = 0;
    std::string error;
    EXPECT_EQ(ReadValue(Json::parse(c.text), "x", value, &error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
  float f = 0;
  ASSERT_TRUE(ReadValue(Json::parse("0.1"), "f", f, nullptr));
  EXPECT_EQ(f, 0.1f) << "the float written, not the double nearest the decimal rounded again";
}

// "gold" yields 2 although "GOLD" stands earlier in the text; "gem" has no exact match and falls
// back to "Gem". A key with no match at all gives null.
TEST(JsonReadTest, AnExactKeyWinsOverOneThatMatchesIgnoringCase) {
  const Json object = Json::parse(R"({"GOLD":1,"gold":2,"Gem":3})");
  const Members members(object, {"gold", "gem", "wood"});
  ASSERT_NE(members.Get("gold"), nullptr);
  EXPECT_EQ(*members.Get("gold"), 2);
  ASSERT_NE(members.Get("gem"), nullptr);
  EXPECT_EQ(*members.Get("gem"), 3);
  EXPECT_EQ(members.Get("wood"), nullptr);
}

}  // namespace
}  // namespace game::jsonread
