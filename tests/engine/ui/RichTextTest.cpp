/*
 * Checks how markup is split into styled runs of text. Each case is parsed with a white, non-bold
 * base style of size 40, and the runs are compared in order by text and style. Tags that cannot be
 * read are expected back as literal text, and PlainText follows the same rule.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Color White = Color::White();
// The same bytes as #73EB4A in the cases below, scaled to the 0 to 1 range.
constexpr Color Green{0x73 / 255.0f, 0xEB / 255.0f, 0x4A / 255.0f, 1};

TextStyle Style(float size, bool bold = false, Color color = White) { return {size, bold, color}; }

TEST(RichText, ParsesTagsAndKeepsWhatItCannotReadAsText) {
  struct Case {
    const char* markup;
    std::vector<TextRun> expected;
  };
  // Closing tags may come out of order: </b> ends bold while the size of 50 stays until </size>.
  // Nested sizes restore the outer one when closed. A rejected opening tag leaves its closing tag
  // as text too, and literal tags join the text around them in one run. An empty element yields no
  // run, and an unclosed one lasts to the end.
  const Case cases[] = {
      {"plain", {{"plain", Style(40)}}},
      {"Level <size=75><b>12</b></size>", {{"Level ", Style(40)}, {"12", Style(75, true)}}},
      {"Level <color=#73EB4A>7</color>!", {{"Level ", Style(40)}, {"7", Style(40, false, Green)}, {"!", Style(40)}}},
      {"<b>a<size=50>b</b>c</size>d",
       {{"a", Style(40, true)}, {"b", Style(50, true)}, {"c", Style(50)}, {"d", Style(40)}}},
      {"<size=50>a<size=60>b</size>c</size>", {{"a", Style(50)}, {"b", Style(60)}, {"c", Style(50)}}},
      {"<color=#FF000080>x</color>", {{"x", Style(40, false, {1, 0, 0, 128 / 255.0f})}}},
      {"<b>left open", {{"left open", Style(40, true)}}},
      {"<B>upper</B>", {{"<B>upper</B>", Style(40)}}},
      {"<size=abc>x</size>", {{"<size=abc>x</size>", Style(40)}}},
      {"<size=-3>x", {{"<size=-3>x", Style(40)}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", Style(40)}}},
      {"<color=red>x", {{"<color=red>x", Style(40)}}},
      {"a </b> b", {{"a </b> b", Style(40)}}},
      {"1 < 2 and <b>3</b>", {{"1 < 2 and ", Style(40)}, {"3", Style(40, true)}}},
      {"unclosed <b", {{"unclosed <b", Style(40)}}},
      {"<<b>x</b>", {{"<", Style(40)}, {"x", Style(40, true)}}},
      {"<b></b>", {}},
      {"<i>x</i>", {{"<i>x</i>", Style(40)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const std::vector<TextRun> runs = RichText::Parse(c.markup, Style(40));
    // Has to stop the test on a mismatch, because the loop indexes the expected runs by the parsed
    // count.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.expected[i].text) << "run " << i;
      EXPECT_EQ(runs[i].style.size, c.expected[i].style.size) << "run " << i;
      EXPECT_EQ(runs[i].style.bold, c.expected[i].style.bold) << "run " << i;
      EXPECT_NEAR(runs[i].style.color.r, c.expected[i].style.color.r, 1e-6f) << "run " << i;
      EXPECT_NEAR(runs[i].style.color.g, c.expected[i].style.color.g, 1e-6f) << "run " << i;
      EXPECT_NEAR(runs[i].style.color.a, c.expected[i].style.color.a, 1e-6f) << "run " << i;
    }
  }
  // The unknown <x> stays in the plain text, while the size and bold tags vanish.
  EXPECT_EQ(RichText::PlainText("Level <size=75><b>12</b></size> <x>"), "Level 12 <x>");
}

}  // namespace
}  // namespace engine
