/*
 * Draws images in software: converts between straight RGBA bytes and premultiplied words, and
 * blends a tinted image over a pixel buffer. BlitAffine sends upright images of native size to
 * Copy, which moves whole texels. For other placements it maps target pixels back to texels, works
 * out the span of each row that the image covers, and lets FilteredRow sample it. Both paths tint
 * first and then blend with Over, which relies on colour channels not exceeding alpha.
 */
#include "engine/render/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/util/Assert.h"

namespace engine {
namespace {

// Picks blue and red, leaving eight free bits above each, so both can be multiplied by a factor up
// to 256 in one go.
constexpr std::uint32_t LowMask = 0x00FF00FFu;

// The scale is 256, not 255, so that full strength leaves a channel unchanged after the shift by
// 8; 0.5 gives 128.
std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f)); }

// A texel's four channels spread over 16-bit lanes, so that one multiply weighs them all.
std::uint64_t Spread(std::uint32_t p) { return (p & LowMask) | static_cast<std::uint64_t>(p & ~LowMask) << 24; }
// Undoes Spread: blue and red sit in the low two lanes, green and alpha in the high two, 24 bits
// above their place in the word.
std::uint32_t Gather(std::uint64_t lanes) {
  return static_cast<std::uint32_t>((lanes & LowMask) | ((lanes >> 24) & ~LowMask));
}

// The four texels around a sample point weighed by their nearness (fx, fy from 0 to 255); the weights
// add up to 256, so no lane overflows.
std::uint32_t Bilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t fx,
                       std::uint32_t fy) {
  // The other weights derive from the truncated wd, which keeps the sum at exactly 256. With fx =
  // fy = 128 each weight is 64.
  const std::uint32_t wd = fx * fy >> 8, wb = fx - wd, wc = fy - wd, wa = 256 - fx - fy + wd;
  const std::uint64_t sum = Spread(a) * wa + Spread(b) * wb + Spread(c) * wc + Spread(d) * wd;
  // Divides the four lanes by 256 at once; the mask drops the bits that slid in from the lane
  // above.
  return Gather((sum >> 8) & 0x00FF00FF00FF00FFull);
}

// Premultiplied `src` over `dst`: src + dst * (255 - alpha) / 255, rounded.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  // The additions stand in for a division by 255. For a channel of 200 and inv 128: 25600 + 128 =
  // 25728, plus 25728 >> 8 = 100 makes 25828, and >> 8 gives 100, where the exact value is 100.39.
  const std::uint32_t inv = 255 - (src >> 24);
  std::uint32_t rb = (dst & LowMask) * inv + 0x00800080u;
  std::uint32_t ag = ((dst >> 8) & LowMask) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & LowMask)) >> 8) & LowMask;
  // Green and alpha were moved down a byte for the multiply; their results already stand in the
  // upper byte of each lane, so masking replaces the shift.
  ag = (ag + ((ag >> 8) & LowMask)) & ~LowMask;
  // The plain addition cannot carry into the next channel while src is premultiplied: at alpha 100
  // a colour is at most 100 and the target's share at most 155.
  return src + (rb | ag);
}

struct Tint {
  std::uint32_t r, g, b, a;  // 0 to 256; colour factors include alpha, as the texels are premultiplied

  explicit Tint(Color c) : r(Channel(c.r * c.a)), g(Channel(c.g * c.a)), b(Channel(c.b * c.a)), a(Channel(c.a)) {}
  bool IsWhite() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  // Multiplies each channel by its factor and truncates. For tint colours up to 1 no colour factor
  // exceeds a, so the result is still premultiplied.
  std::uint32_t Apply(std::uint32_t p) const {
    return (((p >> 24) * a >> 8) << 24) | ((((p >> 16) & 255) * r >> 8) << 16) | ((((p >> 8) & 255) * g >> 8) << 8) |
           ((p & 255) * b >> 8);
  }
};

// One row of a filtered draw: `count` target pixels from `dst`, the sample point starting at (u, v) in
// 16.16 texels and stepping by (du, dv).
template <bool Tinted>
void FilteredRow(std::uint32_t* dst, int count, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
                 const PixelImage& image, const Tint& tint) {
  // The last texel's index in 16.16, which fits 32 bits for image sides up to 32768.
  const std::int32_t maxU = (image.width - 1) << 16, maxV = (image.height - 1) << 16;
  const int width = image.width;
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    // Near the border the sample point lies up to half a texel outside the outermost texel
    // centres; clamping repeats the edge texel there.
    const std::int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
    const int x0 = cu >> 16, y0 = cv >> 16;
    const std::uint32_t* row0 = image.pixels + static_cast<std::ptrdiff_t>(y0) * width + x0;
    // In the last column, and likewise the last row, the neighbour is the texel itself, so nothing
    // beyond the image is read.
    const int right = x0 < width - 1 ? 1 : 0;
    const std::uint32_t* row1 = row0 + (y0 < image.height - 1 ? width : 0);
    const std::uint32_t a = row0[0], b = row0[right], c = row1[0], d = row1[right];
    if ((a | b | c | d) == 0) continue;
    // Flat stretches (a shadow's middle, a plain fill) need no weighing.
    std::uint32_t texel = a;
    if (((a ^ b) | (a ^ c) | (a ^ d)) != 0) {
      // The top eight bits of the fraction: cu = 0x28000 is texel 2 with fx = 128.
      const std::uint32_t fx = (static_cast<std::uint32_t>(cu) >> 8) & 255,
                          fy = (static_cast<std::uint32_t>(cv) >> 8) & 255;
      texel = Bilinear(a, b, c, d, fx, fy);
    }
    if constexpr (Tinted) texel = tint.Apply(texel);
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) continue;
    dst[i] = alpha == 255 ? texel : Over(texel, dst[i]);
  }
}

// Ends like FilteredRow: opaque texels replace the target, empty ones leave it, the rest blend.
template <bool Tinted>
void CopyTexel(std::uint32_t& dst, std::uint32_t texel, const Tint& tint) {
  if constexpr (Tinted) texel = tint.Apply(texel);
  const std::uint32_t alpha = texel >> 24;
  if (alpha == 255) {
    dst = texel;
  } else if (alpha != 0) {
    dst = Over(texel, dst);
  }
}

template <bool Tinted>
void CopyRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint) {
  int i = 0;
  // Most pictures are opaque or empty in long stretches, which go four texels at a time.
  for (; i + 4 <= count; i += 4) {
    // The top byte of the AND is 255 only when all four texels are opaque; the OR is zero only
    // when all four are empty.
    const std::uint32_t all = src[i] & src[i + 1] & src[i + 2] & src[i + 3];
    const std::uint32_t any = src[i] | src[i + 1] | src[i + 2] | src[i + 3];
    if (any == 0) continue;
    // Tinted texels cannot be copied as they are, even when opaque.
    if (!Tinted && all >> 24 == 255) {
      std::copy(src + i, src + i + 4, dst + i);
      continue;
    }
    for (int k = i; k < i + 4; ++k) CopyTexel<Tinted>(dst[k], src[k], tint);
  }
  for (; i < count; ++i) CopyTexel<Tinted>(dst[i], src[i], tint);
}

// Clips the image to the target and shifts the source to match: left = -3 with a width of 10
// starts at target column 0 and source column 3 and draws 7 texels.
void Copy(const PixelTarget& target, const PixelImage& image, int left, int top, const Tint& tint) {
  const int x0 = std::max(left, 0), x1 = std::min(left + image.width, target.width);
  const int y0 = std::max(top, 0), y1 = std::min(top + image.height, target.height);
  if (x0 >= x1) return;
  const bool tinted = !tint.IsWhite();
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
    const std::uint32_t* src = image.pixels + static_cast<std::ptrdiff_t>(y - top) * image.width + (x0 - left);
    if (tinted) {
      CopyRow<true>(dst, src, x1 - x0, tint);
    } else {
      CopyRow<false>(dst, src, x1 - x0, tint);
    }
  }
}

// Narrows [lo, hi) to the x where 0 <= start + x * step < limit.
void Constrain(double start, double step, double limit, double& lo, double& hi) {
  if (std::fabs(step) < 1e-12) {
    if (start < 0 || start >= limit) hi = lo;
    return;
  }
  // The two x where the coordinate crosses 0 and limit. Start -2, step 0.5 and limit 10 give 4 and
  // 24; a negative step swaps them, which the min and max below allow for.
  const double a = -start / step, b = (limit - start) / step;
  lo = std::max(lo, std::min(a, b));
  hi = std::min(hi, std::max(a, b));
}

// Within a hundredth of a pixel: rounding in a transform, not a turn or a stretch.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

std::vector<std::uint32_t> PremultipliedFromRgba(std::span<const std::uint8_t> rgba) {
  PD_ASSERT(rgba.size() % 4 == 0);
  std::vector<std::uint32_t> out(rgba.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    const std::uint32_t a = rgba[4 * i + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    out[i] = a << 24 | mul(rgba[4 * i]) << 16 | mul(rgba[4 * i + 1]) << 8 | mul(rgba[4 * i + 2]);
  }
  return out;
}

std::vector<std::uint8_t> RgbaFromPremultiplied(std::span<const std::uint32_t> pixels) {
  std::vector<std::uint8_t> out(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i], a = p >> 24;
    // Alpha 0 has no colour to recover and would divide by zero. Rounding makes the way back
    // inexact: 100 at alpha 128 gives 25564 / 128 = 199, not the 200 it came from.
    auto div = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
    out[4 * i] = static_cast<std::uint8_t>(div((p >> 16) & 255));
    out[4 * i + 1] = static_cast<std::uint8_t>(div((p >> 8) & 255));
    out[4 * i + 2] = static_cast<std::uint8_t>(div(p & 255));
    out[4 * i + 3] = static_cast<std::uint8_t>(a);
  }
  return out;
}

void ClampToAlpha(std::span<std::uint32_t> pixels) {
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    // With alpha 100, a red of 101 becomes 100, so that the addition in Over cannot carry.
    p = a << 24 | std::min((p >> 16) & 255, a) << 16 | std::min((p >> 8) & 255, a) << 8 | std::min(p & 255, a);
  }
}

void BlitAffine(const PixelTarget& target, const PixelImage& image, Vec2 topLeft, Vec2 right, Vec2 down, Color tint) {
  if (image.width <= 0 || image.height <= 0 || target.width <= 0 || target.height <= 0) return;
  const Tint k(tint);
  if (Near(right.x, static_cast<float>(image.width)) && Near(right.y, 0) && Near(down.x, 0) &&
      Near(down.y, static_cast<float>(image.height))) {
    Copy(target, image, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), k);
    return;
  }
  // Target pixels per texel along the image's rows and columns, and their inverse.
  const double ax = right.x / image.width, ay = right.y / image.width;
  const double bx = down.x / image.height, by = down.y / image.height;
  // The signed area one texel covers in the target. A mirrored image makes it negative and still
  // draws; near zero the shape has collapsed to a line and has no inverse.
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-9) return;
  // How far the texel position moves per target pixel in x and in y. Drawn upright at double size,
  // ax = by = 2 and det = 4, so duX and dvY are 0.5: each pixel advances half a texel.
  const double duX = by / det, dvX = -ay / det, duY = -bx / det, dvY = ax / det;

  // The lowest and highest corner bound the rows to visit; rows in that range that miss the shape
  // are left out by the span test below.
  const float ys[] = {topLeft.y, topLeft.y + right.y, topLeft.y + down.y, topLeft.y + right.y + down.y};
  const int yBegin = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
  const int yEnd = std::min(target.height, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1);
  const bool tinted = !k.IsWhite();
  auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * 65536.0)); };
  const std::int32_t du = fixed(duX), dv = fixed(dvX);

  for (int y = yBegin; y < yEnd; ++y) {
    // Samples at pixel centres, hence the 0.5. Each row starts afresh from y, so stepping errors
    // do not build up from row to row.
    const double py = y + 0.5 - topLeft.y, px = 0.5 - topLeft.x;
    const double u0 = px * duX + py * duY, v0 = px * dvX + py * dvY;  // texel coordinates at x = 0
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    // The span must satisfy both the column and the row limits of the image, which is where this
    // row crosses the parallelogram.
    Constrain(u0, duX, image.width, lo, hi);
    Constrain(v0, dvX, image.height, lo, hi);
    // Rounding both ends up keeps the span half-open: 3.2 to 7.0 draws pixels 4 to 6, so images
    // that share an edge do not both claim the pixels on it.
    const int xBegin = std::max(0, static_cast<int>(std::ceil(lo)));
    const int xEnd = std::min(target.width, static_cast<int>(std::ceil(hi)));
    if (xBegin >= xEnd) continue;
    std::uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + xBegin;
    // Filtering weighs the four texel centres around the sample point.
    const std::int32_t u = fixed(u0 + xBegin * duX - 0.5), v = fixed(v0 + xBegin * dvX - 0.5);
    if (tinted) {
      FilteredRow<true>(dst, xEnd - xBegin, u, v, du, dv, image, k);
    } else {
      FilteredRow<false>(dst, xEnd - xBegin, u, v, du, dv, image, k);
    }
  }
}

}  // namespace engine
