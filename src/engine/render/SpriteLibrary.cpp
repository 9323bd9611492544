/*
 * Turns JSON resources into sprites and keeps the outcome of each load in one cache shared by the
 * whole process. A load consults the cache first, then reads the file, has it parsed and checked,
 * and stores either the sprite or a null for the failure. Parsing stops at the first problem and
 * reports it as text, which the load writes to the log. The cache owns the sprites, so pointers
 * handed out are good only until it is cleared. Nothing here takes a lock, so calls must not
 * overlap across threads.
 */
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kExtension = ".json";

// Misses are kept too, so that a plate asking every frame for an absent shape costs one lookup.
std::map<std::string, std::unique_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::unique_ptr<Sprite>> cache;
  return cache;
}

// The type test has to come first, since get<double> throws on a value such as a string.
bool IsFiniteNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

bool ReadPositiveInt(const json& shape, const char* key, int& out, std::string& error) {
  const auto it = shape.find(key);
  // Compared as long long, so that a large value is rejected before it is narrowed to int. The
  // limit, 1048576, is itself accepted, while 64.0 is refused because it is not stored as an
  // integer.
  if (it == shape.end() || !it->is_number_integer() || it->get<long long>() <= 0 || it->get<long long>() > 1 << 20) {
    error = std::string("field \"") + key + "\" must be a positive whole number of pixels";
    return false;
  }
  out = it->get<int>();
  return true;
}

// Numbers of a fixed count; a missing field keeps the defaults in out.
template <size_t N>
bool ReadNumbers(const json& shape, const char* key, float (&out)[N], std::string& error) {
  const auto it = shape.find(key);
  if (it == shape.end()) return true;
  // On failure out may be partly overwritten: [0.5, "x"] sets the first number and then fails. The
  // caller must drop the array in that case.
  bool ok = it->is_array() && it->size() == N;
  for (size_t i = 0; ok && i < N; ++i) {
    ok = IsFiniteNumber((*it)[i]);
    if (ok) out[i] = (*it)[i].get<float>();
  }
  if (!ok) error = std::string("field \"") + key + "\" must be an array of " + std::to_string(N) + " numbers";
  return ok;
}

bool ReadPaths(const json& shape, geometry::Paths& out, std::string& error) {
  const auto it = shape.find("physicsShape");
  if (it == shape.end() || !it->is_array() || it->empty()) {
    error = "field \"physicsShape\" must be a non-empty array of outlines";
    return false;
  }
  // Outlines and points are numbered from 0 in the error messages.
  for (size_t p = 0; p < it->size(); ++p) {
    const json& path = (*it)[p];
    const std::string where = "outline " + std::to_string(p) + " of \"physicsShape\"";
    if (!path.is_array() || path.size() < 3) {
      error = where + " must be an array of at least 3 points";
      return false;
    }
    geometry::Path points;
    points.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
      const json& point = path[i];
      if (!point.is_array() || point.size() != 2 || !IsFiniteNumber(point[0]) || !IsFiniteNumber(point[1])) {
        error = "point " + std::to_string(i) + " of " + where + " must be [x, y] numbers";
        return false;
      }
      points.push_back({point[0].get<float>(), point[1].get<float>()});
    }
    out.push_back(std::move(points));
  }
  return true;
}

}  // namespace

bool SpriteLibrary::Parse(const std::string& text, const std::string& name, Sprite& out, std::string& error) {
  // The false turns off exceptions, so malformed text comes back as a discarded value, tested
  // next.
  const json shape = json::parse(text, nullptr, false);
  if (shape.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!shape.is_object()) {
    error = "the top level must be an object";
    return false;
  }
  // Filled locally and moved to out at the very end, so a failed parse leaves the caller's sprite
  // untouched.
  Sprite sprite;
  const auto nameField = shape.find("name");
  if (nameField == shape.end() || !nameField->is_string()) {
    error = "field \"name\" must be a string";
    return false;
  }
  sprite.name = nameField->get<std::string>();
  // The name decides how the collider stretches, so it must agree with the file it came from.
  if (sprite.name != name) {
    error = "field \"name\" is \"" + sprite.name + "\" but the file is named for \"" + name + "\"";
    return false;
  }
  if (!ReadPositiveInt(shape, "textureWidth", sprite.textureWidth, error) ||
      !ReadPositiveInt(shape, "textureHeight", sprite.textureHeight, error)) {
    return false;
  }
  const auto ppu = shape.find("pixelsPerUnit");
  if (ppu == shape.end() || !IsFiniteNumber(*ppu) || ppu->get<double>() <= 0) {
    error = "field \"pixelsPerUnit\" must be a positive number";
    return false;
  }
  sprite.pixelsPerUnit = ppu->get<float>();
  // Starts from the sprite's own default, so a file without a pivot gets the centre, 0.5 and 0.5.
  float pivot[2] = {sprite.pivot.x, sprite.pivot.y};
  float border[4] = {0, 0, 0, 0};
  if (!ReadNumbers(shape, "pivot", pivot, error) || !ReadNumbers(shape, "border", border, error)) return false;
  sprite.pivot = {pivot[0], pivot[1]};
  // The file lists borders as left, bottom, right, top, the order of the struct's members.
  sprite.border = {border[0], border[1], border[2], border[3]};
  const SpriteBorder& b = sprite.border;
  if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
    error = "field \"border\" must not be negative";
    return false;
  }
  // Borders may meet exactly, as 32 + 32 on a 64 pixel texture, which leaves an empty middle band.
  // The slicing code asserts this same limit.
  if (b.left + b.right > static_cast<float>(sprite.textureWidth) ||
      b.bottom + b.top > static_cast<float>(sprite.textureHeight)) {
    error = "field \"border\" is wider than the texture";
    return false;
  }
  if (!ReadPaths(shape, sprite.physicsShapes, error)) return false;
  out = std::move(sprite);
  return true;
}

const Sprite* SpriteLibrary::Load(const std::string& resourcePath) {
  auto& cache = Cache();
  // A remembered miss also returns here, as null.
  if (const auto found = cache.find(resourcePath); found != cache.end()) return found->second.get();
  // The null entry is made before anything can fail, so each early return below leaves a
  // remembered miss and a bad file is logged once, not on every call.
  std::unique_ptr<Sprite>& entry = cache[resourcePath];
  const size_t slash = resourcePath.find_last_of('/');
  // For "ui/Box" the name is "Box" and the file is "ui/Box.json". A path ending in a slash has an
  // empty name and counts as a miss.
  const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  const std::string path = resourcePath + std::string(kExtension);
  // An absent file is an ordinary answer and is not logged, unlike one that cannot be read or
  // parsed.
  if (name.empty() || !Resources::Exists(path)) return nullptr;
  std::string text;
  std::string error;
  if (!Resources::ReadBytes(path, text, &error)) {
    Log::Error("[SpriteLibrary] " + path + ": " + error);
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  if (!Parse(text, name, *sprite, error)) {
    Log::Error("[SpriteLibrary] " + path + ": " + error);
    return nullptr;
  }
  entry = std::move(sprite);
  return entry.get();
}

// Goes by file names alone and opens none of the files, so a listed name can still fail to load.
// After a listing error, whatever names did come back are still used.
std::vector<std::string> SpriteLibrary::List(const std::string& folder) {
  std::vector<std::string> names;
  std::string error;
  const std::vector<std::string> files = Resources::ListFolder(folder, &error);
  if (!error.empty()) Log::Error("[SpriteLibrary] " + error);
  for (const std::string& file : files) {
    // The strict size test skips a file called just ".json", which would give an empty name.
    if (file.size() > kExtension.size() && file.ends_with(kExtension)) {
      names.push_back(file.substr(0, file.size() - kExtension.size()));
    }
  }
  return names;
}

// Destroys the cached sprites, so no pointer from Load may be used afterwards. Misses are
// forgotten too, and the next Load looks at the file again.
void SpriteLibrary::Clear() { Cache().clear(); }

}  // namespace engine
