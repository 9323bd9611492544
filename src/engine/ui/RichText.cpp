/*
 * Turns label markup into runs of styled text in one pass from left to right. Parse appends the
 * text before each tag in the style then in force, and a tag only changes the state that later
 * text is given. Append joins neighbours of equal style, so literal brackets and tags without
 * effect do not split a run. PlainText reuses Parse, which keeps both in agreement about what
 * counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

bool ParseHexByte(std::string_view two, float& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // Both characters must be consumed; "1g" stops after the 1 and is refused.
  if (ec != std::errc{} || end != two.data() + two.size()) return false;
  out = static_cast<float>(value) / 255.0f;
  return true;
}

bool ParseSize(std::string_view text, float& out) {
  if (text.empty()) return false;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters are refused, so "12px" is no size. Writing the test as !(value > 0) also
  // turns away NaN, which value <= 0 would let through.
  if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0)) return false;
  out = value;
  return true;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), style});
  }
}

}  // namespace

bool RichText::ParseColor(std::string_view hex, Color& out) {
  // The length is checked first, which keeps hex[0] and the substr calls below in range. `out` is
  // written only once all parts have been read.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
  Color c;
  if (!ParseHexByte(hex.substr(1, 2), c.r) || !ParseHexByte(hex.substr(3, 2), c.g) ||
      !ParseHexByte(hex.substr(5, 2), c.b))
    return false;
  if (hex.size() == 9 && !ParseHexByte(hex.substr(7, 2), c.a)) return false;
  out = c;
  return true;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base) {
  std::vector<TextRun> runs;
  // One stack per tag kind, so that </b> closes the latest <b> whatever opened after it.
  std::vector<float> sizes;
  std::vector<Color> colors;
  int boldDepth = 0;
  // Rebuilds the style from the base and the open tags. In "<size=20><b>x</size>y</b>", x is bold
  // at 20 and y is bold at the base size. Bold is only ever switched on here, so a bold base stays
  // bold.
  auto current = [&] {
    TextStyle s = base;
    if (!sizes.empty()) s.size = sizes.back();
    if (!colors.empty()) s.color = colors.back();
    if (boldDepth > 0) s.bold = true;
    return s;
  };

  size_t i = 0;
  while (i < markup.size()) {
    const size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      Append(runs, markup.substr(i), current());
      break;
    }
    Append(runs, markup.substr(i, open - i), current());
    const size_t close = markup.find('>', open + 1);
    const size_t nextOpen = markup.find('<', open + 1);
    // In "1 < 2 <b>x</b>" another '<' comes before the first '>', so the first one is plain text
    // and the real tag is still found.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      // Not a tag: the '<' is text, and scanning goes on after it.
      Append(runs, markup.substr(open, 1), current());
      i = open + 1;
      continue;
    }
    const std::string_view tag = markup.substr(open + 1, close - open - 1);
    bool understood = true;
    float size = 0;
    Color color;
    if (tag == "b") {
      ++boldDepth;
    } else if (tag == "/b") {
      understood = boldDepth > 0;
      if (understood) --boldDepth;
    } else if (tag.starts_with("size=") && ParseSize(tag.substr(5), size)) {
      sizes.push_back(size);
    } else if (tag == "/size") {
      understood = !sizes.empty();
      if (understood) sizes.pop_back();
    } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), color)) {
      colors.push_back(color);
    } else if (tag == "/color") {
      understood = !colors.empty();
      if (understood) colors.pop_back();
    } else {
      understood = false;
    }
    // A refused tag goes in whole, brackets included, and scanning resumes after its '>'.
    if (!understood) Append(runs, markup.substr(open, close - open + 1), current());
    i = close + 1;
  }
  return runs;
}

std::string RichText::PlainText(std::string_view markup) {
  std::string out;
  for (const TextRun& run : Parse(markup, TextStyle{})) out += run.text;
  return out;
}

}  // namespace engine
