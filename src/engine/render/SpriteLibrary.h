#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by resource path ("Skins/Skin_1/MetalGray" reads Skins/Skin_1/MetalGray.json), read on
// first use and kept.
class SpriteLibrary {
 public:
  // Null for a path with no file (the caller then goes without a sprite) and, with a logged error, for
  // a file that does not hold a valid sprite. Pointers stay valid until Clear().
  static const Sprite* Load(const std::string& resourcePath);
  // The sprite names in a resource folder ("Skins/Skin_1/"), sorted.
  static std::vector<std::string> List(const std::string& folder);
  // Forgets every loaded sprite, so that the next Load reads the files again.
  static void Clear();
  // Reads a sprite file's text; name is the sprite name the file must declare. False with a reason.
  static bool Parse(const std::string& text, const std::string& name, Sprite& out, std::string& error);
};

}  // namespace engine
