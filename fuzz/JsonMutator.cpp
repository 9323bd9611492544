/*
 * Parses the input as JSON, changes the tree in one to three rounds and writes the text back over
 * the input. MutateTree picks one node from the flat list that Collect makes and passes it to the
 * function for its type; MutateString calls MutateTree again for text that itself holds JSON.
 * Input that does not parse, a result that does not fit and a quarter of all other calls go to
 * libFuzzer's own byte mutation instead.
 */
#include "JsonMutator.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Supplied by libFuzzer's runtime when the target is linked.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {
namespace {

// Not the readers' ordered_json: sharing its template code with this file would mix the two builds of it.
using Json = nlohmann::json;
using Random = std::mt19937;

// Numbers at the edges of what the readers and the board accept, and a few ordinary ones.
constexpr double kNumbers[] = {0,    -0.0,  1,     -1,   0.5,   2,     9,       10,         11,          -11,
                               100,  1000,  1e6,   -1e6, 1e9,   1e-9,  1e30,    -1e30,      3.4e38,      -3.4e38,
                               1e39, 1e300, 1e-45, 90,   360,   720,   2147483647, -2147483648.0, 4294967296.0,
                               9007199254740993.0};

// Shape names and values the game looks up, and text that has tripped readers before.
const char* const kStrings[] = {"",          "Rect_1x1", "Rect_2x1",     "Rect_3x1", "Rect_3x2",    "Rect_4x1",
                                "Circle",    "Cross",    "Hexagon",      "L_Shape",  "MetalGray",   "Ring",
                                "Shape_8_Star", "T_Shape", "Triangle",   "../Skin_1/Circle", "Nail_1",
                                "Background_1", "0001-01-01T00:00:00", "9999-12-31T23:59:59.9999999Z",
                                "2024-02-29T23:59:58.125+14:00", "2023-02-29T00:00:00", "{}", "[]"};

// The count must be at least 1, since 0 - 1 would wrap to the largest size_t. Callers deal with
// empty containers first.
size_t Pick(Random& random, size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

// Uses its own stack, so deep nesting does not deepen the call stack. The root is included, so the
// list is never empty. The pointers hold only until the tree changes, as a growing array moves its
// elements.
void Collect(Json& root, std::vector<Json*>& out) {
  std::vector<Json*> pending{&root};
  while (!pending.empty()) {
    Json* node = pending.back();
    pending.pop_back();
    out.push_back(node);
    if (node->is_structured()) {
      for (Json& child : *node) pending.push_back(&child);
    }
  }
}

bool MutateTree(Json& root, Random& random, int depth);

// Whole numbers stay whole where they can, so a count or an index is still read as one.
void SetNumber(Json& node, double value, bool whole) {
  // Below 9e15 a double still holds every whole number exactly and the cast fits. A whole 7 that
  // becomes 0.5 is stored as a fraction.
  if (whole && value == std::trunc(value) && std::fabs(value) < 9e15) {
    node = static_cast<std::int64_t>(value);
  } else {
    node = value;
  }
}

void MutateNumber(Json& node, Random& random) {
  const bool whole = node.is_number_integer();
  const double value = node.get<double>();
  switch (Pick(random, 6)) {
    case 0: SetNumber(node, value + 1, whole); break;
    case 1: SetNumber(node, value - 1, whole); break;
    case 2: SetNumber(node, value * (Pick(random, 2) ? 2 : 10), whole); break;
    case 3: SetNumber(node, -value, whole); break;
    // Ignores the old value and gives a whole number from -5 to 34.
    case 4: node = static_cast<std::int64_t>(Pick(random, 40)) - 5; break;
    default: SetNumber(node, kNumbers[Pick(random, std::size(kNumbers))], whole); break;
  }
}

void MutateString(Json& node, Random& random, int depth) {
  std::string text = node.get<std::string>();
  // An extra's record is JSON inside a string.
  if (depth < 2 && !text.empty() && (text.front() == '{' || text.front() == '[') && Pick(random, 4) != 0) {
    Json inner = Json::parse(text, nullptr, false);
    if (!inner.is_discarded() && MutateTree(inner, random, depth + 1)) {
      node = inner.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
  }
  switch (Pick(random, 3)) {
    case 0: node = kStrings[Pick(random, std::size(kStrings))]; break;
    case 1: node = text + text; break;
    default:
      // The new byte can make the text invalid UTF-8. A strict dump would throw on that, so the
      // dumps here use the replace handler.
      if (!text.empty()) text[Pick(random, text.size())] = static_cast<char>(Pick(random, 256));
      node = text;
      break;
  }
}

void MutateArray(Json& node, Random& random) {
  if (node.empty()) {
    // An empty list has no entry to pick, so it gains one empty record for later rounds to work
    // on.
    node.push_back(Json::object());
    return;
  }
  const size_t at = Pick(random, node.size());
  switch (Pick(random, 5)) {
    case 0: node.erase(at); break;
    case 1: node.push_back(node[at]); break;
    case 2: {
      // The copy is taken first because growing the array would leave a reference to the entry
      // dangling.
      const Json copy = node[at];
      for (int i = 0; i < 16; ++i) node.push_back(copy);
      break;
    }
    case 3: std::swap(node[at], node[Pick(random, node.size())]); break;
    default: node.clear(); break;
  }
}

void MutateObject(Json& node, Random& random) {
  if (node.empty()) return;
  auto it = node.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(Pick(random, node.size())));
  // Half the time the key goes, otherwise it stays with a null, so a reader meets both forms of a
  // missing value.
  if (Pick(random, 2)) {
    node.erase(it);
  } else {
    *it = nullptr;
  }
}

// Replaces a value with one of another JSON type.
void Retype(Json& node, Random& random) {
  switch (Pick(random, 6)) {
    case 0: node = nullptr; break;
    case 1: node = Json::object(); break;
    case 2: node = Json::array(); break;
    case 3: node = Pick(random, 2) == 1; break;
    case 4: node = kStrings[Pick(random, std::size(kStrings))]; break;
    default: node = kNumbers[Pick(random, std::size(kNumbers))]; break;
  }
}

bool MutateTree(Json& root, Random& random, int depth) {
  std::vector<Json*> nodes;
  Collect(root, nodes);
  Json& node = *nodes[Pick(random, nodes.size())];
  // One change in eight copies another node here. The copy is complete before the assignment,
  // which matters when the source lies inside the node being replaced.
  if (Pick(random, 8) == 0) {
    // Another value of the same text in its place: a plate where a nail was, a list in a list.
    node = Json(*nodes[Pick(random, nodes.size())]);
    return true;
  }
  // Taken in a tenth of the remaining seven eighths, about 9 in 100. The other 79 or so reach the
  // change that suits the node's type.
  if (Pick(random, 10) == 0) {
    Retype(node, random);
    return true;
  }
  if (node.is_number()) {
    MutateNumber(node, random);
  } else if (node.is_string()) {
    MutateString(node, random, depth);
  } else if (node.is_boolean()) {
    node = !node.get<bool>();
  } else if (node.is_array()) {
    MutateArray(node, random);
  } else if (node.is_object()) {
    MutateObject(node, random);
  } else {
    // Of the types that parsed text can give, only null gets here, and it has no content to vary.
    Retype(node, random);
  }
  return true;
}

}  // namespace

size_t JsonMutator::Mutate(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  Random random(seed);
  if (size == 0 || Pick(random, 4) == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // With exceptions turned off, text that does not parse comes back as a discarded value.
  Json root = Json::parse(data, data + size, nullptr, false);
  if (root.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  const int rounds = 1 + static_cast<int>(Pick(random, 3));
  for (int i = 0; i < rounds; ++i) MutateTree(root, random, 0);
  const std::string text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Copying list entries can outgrow the buffer. The data is still untouched at this point, so
  // byte mutation starts from the original input.
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace fuzz
