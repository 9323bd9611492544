#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// How a stretch of text is set: font size in canvas units, weight and colour.
struct TextStyle {
  float size = 40;
  bool bold = false;
  Color color = Color::White();
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// The markup labels use: <size=N>, <b> and <color=#RRGGBB> (or #RRGGBBAA), each closed by its own
// </size>, </b>, </color>. Tags nest; one left open lasts to the end. A tag that cannot be read (an
// unknown name, a bad value, a closing tag with nothing open) stays in the text as it was written.
class RichText {
 public:
  // Runs in order; neighbours of the same style are joined and empty runs dropped.
  static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base);
  // The text without the tags that Parse understood.
  static std::string PlainText(std::string_view markup);
  // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
  static bool ParseColor(std::string_view hex, Color& out);
};

}  // namespace engine
