#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

// Breaks styled runs into lines that fit a width, at spaces and at '\n'. A word wider than the whole
// line stays on a line of its own. All lengths are in the measurer's units.
class TextLayout {
 public:
  class Measurer {
   public:
    virtual ~Measurer() = default;
    virtual float Width(std::string_view text, const TextStyle& style) const = 0;
    // Distance from one baseline to the next, and from the top of a line to its baseline.
    virtual float LineHeight(const TextStyle& style) const = 0;
    virtual float Ascent(const TextStyle& style) const = 0;
  };

  struct Piece {
    std::string text;
    TextStyle style;
    float x = 0;  // from the line's left end
    float width = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
    float ascent = 0;
  };

  // maxWidth <= 0 breaks only at '\n'. A line with no pieces (an empty line) takes `emptyStyle`'s
  // height.
  static std::vector<Line> Break(const std::vector<TextRun>& runs, float maxWidth, const Measurer& measurer,
                                 const TextStyle& emptyStyle);
};

}  // namespace engine
