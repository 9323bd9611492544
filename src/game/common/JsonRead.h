#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::jsonread {

// The one JSON reader under the game's stored records (the save, the level descriptions): the text is
// parsed within limits, and each value is read with an error that names its path ("save.gold",
// "plateToolDatas[0].layerIndex").
using Json = nlohmann::ordered_json;

bool Fail(std::string* error, std::string message);
// "path.key", or just "key" at the top.
std::string Child(const std::string& path, std::string_view key);
std::string Element(const std::string& path, std::size_t index);
// "an object", "a number", "null".
std::string WithArticle(const Json& json);
// "<subject> is an array; <expected> is expected"; the subject is the value's path, described.
bool WrongType(const Json& json, const std::string& subject, const char* expected, std::string* error);

bool ReadValue(const Json& json, const std::string& path, int64_t& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, int& out, std::string* error);
// The stored decimal, read as the float it was written from.
bool ReadValue(const Json& json, const std::string& path, float& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, bool& out, std::string* error);
bool ReadValue(const Json& json, const std::string& path, std::string& out, std::string* error);

struct ParseLimits {
  std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
  int maxDepth = 64;
  std::size_t maxArrayEntries = std::numeric_limits<std::size_t>::max();
  std::size_t maxObjectKeys = std::numeric_limits<std::size_t>::max();
};

// Parses `text` into `out`, stopping the parser at the first container that nests too deep or grows
// too long, so a hostile text costs neither stack nor memory. `subject` names the text in messages;
// `root` is the path its top value has ("" or "save").
bool Parse(std::string_view text, const std::string& subject, const std::string& root, const ParseLimits& limits,
           Json& out, std::string* error);

// The values of one JSON object by member. A key goes to the member of exactly its name, else to the
// first member whose name matches ignoring case; an exact key wins over a case-insensitive one in any
// order. Members the reader never asks for (a read-only property's key) still take their key so it
// cannot land on a field of similar name.
class Members {
 public:
  Members(const Json& object, std::initializer_list<std::string_view> names);
  const Json* Get(std::string_view name) const;

 private:
  struct Slot {
    const Json* value = nullptr;
    bool exact = false;
  };
  int Index(std::string_view key, bool ignoreCase) const;

  std::vector<std::string_view> names_;
  std::vector<Slot> slots_;
};

}  // namespace game::jsonread
