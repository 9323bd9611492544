/*
 * Lays a string out as lines of styled pieces, rasterises them into one texture and draws that
 * texture inside the label's rectangle. Draw and Measure both resolve the font first, then build a
 * key and pass it to Layout, which returns at once when the key equals the last one. A new layout
 * drops the texture, and the next visible Draw builds it again. Lines and block size are in screen
 * pixels; Measure divides by the scale to return canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Keeps only a reference to the font, so it must not outlive it; Layout uses one just for the
// length of the Break call.
class FontMeasurer final : public TextLayout::Measurer {
 public:
  explicit FontMeasurer(const Font& measured) : font(measured) {}
  float Width(std::string_view text, const TextStyle& style) const override { return font.Width(text, style.size, style.bold); }
  float LineHeight(const TextStyle& style) const override { return font.LineHeight(style.size, style.bold); }
  float Ascent(const TextStyle& style) const override { return font.Ascent(style.size, style.bold); }

 private:
  const Font& font;
};

// Straight-alpha "over" of a glyph bitmap, coloured, onto the picture.
void Composite(std::vector<std::uint8_t>& dst, int dstWidth, int dstHeight, const Font::Bitmap& src, int ox, int oy, Color color) {
  for (int y = 0; y < src.height; ++y) {
    const int dy = oy + y;
    // Glyph pixels that fall outside the picture are skipped, so a bitmap may hang over any edge.
    if (dy < 0 || dy >= dstHeight) continue;
    for (int x = 0; x < src.width; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dstWidth) continue;
      const std::uint8_t* s = &src.rgba[(static_cast<size_t>(y) * static_cast<size_t>(src.width) + static_cast<size_t>(x)) * 4];
      // Only the bitmap's alpha is read; the colour comes from the piece's style.
      const float sa = static_cast<float>(s[3]) / 255.0f * color.a;
      // Skipping clear pixels also keeps the divisor a above zero.
      if (sa <= 0) continue;
      std::uint8_t* d = &dst[(static_cast<size_t>(dy) * static_cast<size_t>(dstWidth) + static_cast<size_t>(dx)) * 4];
      const float da = static_cast<float>(d[3]) / 255.0f;
      const float a = sa + da * (1 - sa);
      const float src3[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c) {
        const float dc = static_cast<float>(d[c]) / 255.0f;
        // White at alpha 0.5 over black at alpha 0.5 gives a = 0.75 and v = 0.5 / 0.75, stored as
        // 170.
        const float v = (src3[c] * sa + dc * da * (1 - sa)) / a;
        d[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
      d[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

const Font* Text::ResolvedFont() {
  // Sharing ownership keeps the raw pointer in the cache key valid. Key reads resolved_, so this
  // has to run before it.
  resolved_ = font ? font : Font::Default();
  return resolved_.get();
}

Text::CacheKey Text::Key(float pixelsPerUnit, float widthPixels) const {
  // Without wrapping the width is stored as 0, so resizing the rectangle does not force a new
  // layout, and Break takes 0 as no limit. Alignment belongs in the key because it is baked into
  // the texture; tint and shadow are applied at draw time and stay out.
  return {text, fontSize, pixelsPerUnit, wrap ? widthPixels : 0, color, alignment, wrap, richText, resolved_.get()};
}

void Text::Layout(const CacheKey& key) {
  if (haveLayout_ && key == laidOut_) return;
  laidOut_ = key;
  haveLayout_ = true;
  // The old picture no longer matches the text, so Draw must rasterise again.
  texture_.Reset();
  lines_.clear();
  blockSize_ = {};
  // The empty result is remembered under this key too; Draw stops when there are no lines.
  if (!key.font) return;
  // Tags give sizes in canvas units like fontSize; the layout works in screen pixels.
  const TextStyle base{fontSize, false, color};
  std::vector<TextRun> runs = richText ? RichText::Parse(text, base) : std::vector<TextRun>{{text, base}};
  // Scaling after parsing treats sizes from tags and the base size alike: 40 units at scale 1.5
  // become 60 pixels.
  for (TextRun& run : runs) run.style.size *= key.pixelsPerUnit;
  TextStyle emptyLine = base;
  emptyLine.size *= key.pixelsPerUnit;
  lines_ = TextLayout::Break(runs, key.width, FontMeasurer(*key.font), emptyLine);
  for (const TextLayout::Line& line : lines_) {
    blockSize_.x = std::max(blockSize_.x, line.width);
    blockSize_.y += line.height;
  }
}

Vec2 Text::Measure(float pixelsPerUnit) {
  ResolvedFont();
  const RectTransform* rect = rectTransform();
  // Without a rectangle the width is 0 and the text does not wrap.
  const float width = rect ? rect->WorldRect().Size().x * pixelsPerUnit : 0;
  Layout(Key(pixelsPerUnit, width));
  return pixelsPerUnit > 0 ? blockSize_ / pixelsPerUnit : Vec2{};
}

void Text::Draw(Renderer2D& renderer, const Canvas& canvas, float alpha) {
  Vec2 topLeft, size;
  ScreenRect(canvas, topLeft, size);
  const float pixelsPerUnit = canvas.ScaleFactor() * rectTransform()->WorldScale().y;
  const Color tinted = DrawColor(alpha);
  if (tinted.a <= 0 || pixelsPerUnit <= 0) return;
  const Font* face = ResolvedFont();
  Layout(Key(pixelsPerUnit, size.x));
  if (!face || lines_.empty()) return;

  // A texture this renderer does not own cannot be drawn with it, so it is rebuilt from the cached
  // lines without a new layout.
  if (!texture_ || !renderer.Owns(texture_)) {
    // One clear pixel on each side of the block, which is why x and y start at 1 below. A block
    // 100.4 wide gives a texture 103 wide.
    const int w = static_cast<int>(std::ceil(blockSize_.x)) + 2;
    const int h = static_cast<int>(std::ceil(blockSize_.y)) + 2;
    if (w <= 2 || h <= 2) return;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    float y = 1;
    for (const TextLayout::Line& line : lines_) {
      float x = 1;
      // In a block 200 wide, a line of 120 starts at 41 when centred and at 81 when right aligned.
      if (alignment == HorizontalAlign::Center) x += (blockSize_.x - line.width) * 0.5f;
      if (alignment == HorizontalAlign::Right) x += blockSize_.x - line.width;
      for (const TextLayout::Piece& piece : line.pieces) {
        const Font::Bitmap glyphs = face->Render(piece.text, piece.style.size, piece.style.bold);
        // Puts pieces of different sizes on one baseline: with a line ascent of 48, a piece whose
        // ascent is 30 moves down 18.
        const float baselineDrop = line.ascent - face->Ascent(piece.style.size, piece.style.bold);
        Composite(pixels, w, h, glyphs, static_cast<int>(std::lround(x + piece.x)), static_cast<int>(std::lround(y + baselineDrop)),
                  piece.style.color);
      }
      y += line.height;
    }
    texture_ = renderer.Own(renderer.CreateTexture(w, h, pixels));
    textureSize_ = {w, h};
  }

  const Vec2 block = textureSize_.AsVec2();
  // Takes the clear border back out, so the text itself lines up with the rectangle.
  Vec2 at = topLeft - Vec2{1, 1};
  // A block larger than the rectangle gives a negative offset and spills over evenly: 100 against
  // 140 shifts it by -20.
  if (alignment == HorizontalAlign::Center) at.x += (size.x - blockSize_.x) * 0.5f;
  if (alignment == HorizontalAlign::Right) at.x += size.x - blockSize_.x;
  if (verticalAlignment == VerticalAlign::Middle) at.y += (size.y - blockSize_.y) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) at.y += size.y - blockSize_.y;
  // Whole pixel positions keep the texture's pixels on the screen's, so the letters are not
  // blurred.
  at = {std::round(at.x), std::round(at.y)};
  // The base colour is already in the pixels, so only tint and group alpha multiply here.
  const Color multiply{tint.r, tint.g, tint.b, tint.a * alpha};
  if (shadowOffset.x != 0 || shadowOffset.y != 0) {
    // Scaling by the label's alpha fades the shadow together with the letters. It is drawn first
    // so that they cover it.
    const Color shadow{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * multiply.a};
    renderer.DrawTexture(texture_.id(), at + shadowOffset * pixelsPerUnit, {block.x, 0}, {0, block.y}, shadow);
  }
  renderer.DrawTexture(texture_.id(), at, {block.x, 0}, {0, block.y}, multiply);
}

}  // namespace engine
