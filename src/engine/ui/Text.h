#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A label: markup (see RichText) set in the game's font inside its rectangle, wrapped at its width
// when wrapping is on. The base colour is the graphic's colour; <color> tags replace it for their
// stretch, and the tint and group alpha apply over all of it. A drop shadow sits under the letters
// when its offset is not zero. The text is rasterised once per change of text, style or pixel size.
class Text final : public Graphic {
 public:
  std::string text;
  float fontSize = 40;  // canvas units
  HorizontalAlign alignment = HorizontalAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool wrap = true;
  bool richText = true;
  Vec2 shadowOffset{0, 0};  // canvas units, y down the screen
  Color shadowColor{0, 0, 0, 0.35f};
  // Null: Font::Default().
  std::shared_ptr<Font> font;

  Text();
  ~Text() override;

  void SetText(std::string value) { text = std::move(value); }

  // The lines as the last draw (or Measure) set them, in screen pixels.
  const std::vector<TextLayout::Line>& Lines() const { return lines_; }
  // Lays the text out at this pixels-per-unit scale without drawing; returns the block's size in
  // canvas units.
  Vec2 Measure(float pixelsPerUnit);

  void Draw(Renderer2D& renderer, const Canvas& canvas, float alpha) override;

 private:
  struct CacheKey {
    std::string text;
    float fontSize = 0, pixelsPerUnit = 0, width = 0;
    Color color;
    HorizontalAlign alignment = HorizontalAlign::Center;
    bool wrap = false, richText = false;
    const Font* font = nullptr;
    bool operator==(const CacheKey&) const = default;
  };
  CacheKey Key(float pixelsPerUnit, float widthPixels) const;
  const Font* ResolvedFont();
  void Layout(const CacheKey& key);

  std::shared_ptr<Font> resolved_;
  CacheKey laidOut_;
  bool haveLayout_ = false;
  std::vector<TextLayout::Line> lines_;
  Vec2 blockSize_;
  Renderer2D::OwnedTexture texture_;
  PixelSize textureSize_;
};

}  // namespace engine
