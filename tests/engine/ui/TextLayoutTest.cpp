/*
 * Checks how parsed rich text is broken into lines and placed pieces. A fake measurer replaces
 * real font metrics, so widths can be worked out by hand. Markup goes through RichText::Parse
 * first, and the resulting runs go to TextLayout::Break together with the same base style.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is 10 units wide at size 40 and twice that in bold; lines are 20 high.
class FixedMeasurer : public TextLayout::Measurer {
 public:
  // Counts bytes and ignores style.size, so the expected widths hold for ASCII text at any size.
  float Width(std::string_view text, const TextStyle& style) const override {
    return static_cast<float>(text.size()) * (style.bold ? 20.0f : 10.0f);
  }
  float LineHeight(const TextStyle&) const override { return 20; }
  float Ascent(const TextStyle&) const override { return 15; }
};

// Joins each line's pieces into one string, so the cases need not know how a line is cut into
// pieces. Trailing spaces are dropped, so a space left at a break does not matter.
std::vector<std::string> Lines(const std::string& markup, float width) {
  const FixedMeasurer measurer;
  const TextStyle base;
  std::vector<std::string> out;
  for (const TextLayout::Line& line : TextLayout::Break(RichText::Parse(markup, base), width, measurer, base)) {
    std::string text;
    for (const TextLayout::Piece& piece : line.pieces) text += piece.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.push_back(text);
  }
  return out;
}

TEST(TextLayoutTest, BreaksAtSpacesAndNewLinesToFitTheWidth) {
  // At width 75, "one two" takes 70 and fits, while adding "three" would need 130. A width of 0
  // means no limit. A word that is too long stays whole on its own line, and two newlines in a row
  // keep an empty line.
  const struct {
    const char* markup;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 75, {"one two", "three"}},
      {"one two three", 0, {"one two three"}},
      {"one\ntwo", 1000, {"one", "two"}},
      {"a unbreakableword b", 60, {"a", "unbreakableword", "b"}},
      {"<b>big</b> small", 75, {"big", "small"}},
      {"one\n\ntwo", 1000, {"one", "", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.markup, c.width), c.lines) << c.markup << " at " << c.width;
}

TEST(TextLayoutTest, PiecesKeepTheirStyleAndPlace) {
  const FixedMeasurer measurer;
  const TextStyle base;
  const std::vector<TextLayout::Line> lines =
      TextLayout::Break(RichText::Parse("Level <b>12</b>", base), 1000, measurer, base);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_FALSE(lines[0].pieces.empty());
  const TextLayout::Piece& last = lines[0].pieces.back();
  EXPECT_EQ(last.text, "12");
  EXPECT_TRUE(last.style.bold);
  EXPECT_FALSE(lines[0].pieces.front().style.bold);
  EXPECT_FLOAT_EQ(last.x, 60) << "after \"Level \"";
  EXPECT_FLOAT_EQ(lines[0].width, 60 + 40);
  EXPECT_FLOAT_EQ(lines[0].height, 20);
}

}  // namespace
}  // namespace engine
