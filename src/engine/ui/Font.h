#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType face read from the game's resources, opened at each pixel size on first use. Bold comes
// from a second file when one is given, else from the regular face emboldened.
class Font {
 public:
  // The game's font, bundled under assets/fonts/; null (logged once) when it cannot be read.
  static std::shared_ptr<Font> Default();
  static constexpr const char* DefaultRegular = "fonts/Quicksand-Regular.ttf";
  static constexpr const char* DefaultBold = "fonts/Quicksand-Bold.ttf";

  // Null with a message when a file is missing or is not a font.
  static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath, std::string* error);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // In pixels at a pixel size (the size is rounded to a whole pixel, at least 1).
  float Width(std::string_view utf8, float pixelSize, bool bold) const;
  float LineHeight(float pixelSize, bool bold) const;
  float Ascent(float pixelSize, bool bold) const;

  // White glyphs whose alpha is their coverage, rows from the top, red-green-blue-alpha bytes.
  struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };
  Bitmap Render(std::string_view utf8, float pixelSize, bool bold) const;

 private:
  struct Impl;
  Font();
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
