#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

// The plate shapes of the skin, one JSON file each under Skins/Skin_1/, read on first use and kept.
class ShapeCatalog {
 public:
  static constexpr const char* Folder = "Skins/Skin_1/";

  // Null for a name with no file (the plate then goes without a sprite) and, with a logged error, for a
  // file that does not hold a valid shape. Pointers stay valid until Clear().
  static const engine::Sprite* Find(const std::string& name);
  // Every shape file in the folder, by shape name, sorted.
  static std::vector<std::string> Names();
  // Forgets every loaded shape, so that the next Find reads the files again.
  static void Clear();
  // Reads a shape file's text; name is the shape name the file must declare. False with a reason.
  static bool Parse(const std::string& text, const std::string& name, engine::Sprite& out, std::string& error);
};

}  // namespace content
