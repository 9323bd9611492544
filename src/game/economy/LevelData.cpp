/*
 * Rewrites a list of level numbers from a JSON text of swaps and removals. ApplyAdjustment parses
 * the text and takes the entries in order, the swap before the removal in each, editing the
 * caller's list in place. Positions therefore refer to the list as the earlier steps left it. The
 * helpers report bad input by throwing, and ApplyAdjustment turns that into false and a message.
 */
#include "game/economy/LevelData.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "game/common/JsonRead.h"

namespace game {
namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Empty pieces are kept: "1,,2" gives three parts, and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The list index of a position counted from 1; throws when it is not a whole number inside the list.
size_t IndexOf(std::string_view piece, size_t count) {
  const std::string_view text = Trim(piece);
  int position = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), position);
  // The end check refuses "3x", where from_chars stops after the 3 and still reports success; a
  // number too big for int fails through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error("not a position: \"" + std::string(piece) + "\"");
  }
  if (position < 1 || static_cast<size_t>(position) > count) {
    throw std::runtime_error("position " + std::to_string(position) + " outside a list of " + std::to_string(count));
  }
  return static_cast<size_t>(position - 1);
}

void ApplySwap(std::string_view swap, std::vector<int>& levelIndex) {
  for (const std::string_view pair : Split(swap, ',')) {
    const std::vector<std::string_view> pieces = Split(pair, '-');
    // A piece without exactly one dash, such as the empty one after a trailing comma, is passed
    // over. On 1,2,3 the text "1-3,2-3" gives 3,2,1 and then 3,1,2.
    if (pieces.size() != 2) continue;
    const size_t a = IndexOf(pieces[0], levelIndex.size());
    const size_t b = IndexOf(pieces[1], levelIndex.size());
    std::swap(levelIndex[a], levelIndex[b]);
  }
}

void ApplyRemove(std::string_view remove, std::vector<int>& levelIndex) {
  std::vector<int> removed;
  for (const std::string_view piece : Split(remove, ',')) {
    // Values are collected before anything is erased, because each erase shifts the later
    // positions: "2,3" on 1,2,3,4 leaves 1,4. A bad position throws while the list is still
    // untouched by this removal.
    removed.push_back(levelIndex[IndexOf(piece, levelIndex.size())]);
  }
  for (const int value : removed) {
    const auto it = std::find(levelIndex.begin(), levelIndex.end(), value);
    if (it != levelIndex.end()) levelIndex.erase(it);
  }
}

}  // namespace

bool LevelData::ApplyAdjustment(const std::string& levelAdjustment, std::vector<int>& levelIndex, std::string* error) {
  const std::string_view text = Trim(levelAdjustment);
  if (text.empty() || text == "[]" || text == "{}") return true;
  try {
    jsonread::ParseLimits limits;
    limits.maxDepth = 4;
    limits.maxArrayEntries = 10000;
    jsonread::Json entries;
    std::string why;
    if (!jsonread::Parse(text, "levelAdjustment", "levelAdjustment", limits, entries, &why)) throw std::runtime_error(why);
    if (!entries.is_array()) throw std::runtime_error("not a list of entries");
    for (const jsonread::Json& entry : entries) {
      if (!entry.is_object()) throw std::runtime_error("an entry is " + jsonread::WithArticle(entry) + ", not an object");
      LevelData data;
      // A missing member reads as empty text; one that is not a string makes value() throw, which
      // ends the whole run in the catch below.
      data.swap = entry.value("swap", std::string());
      data.remove = entry.value("remove", std::string());
      if (!Trim(data.swap).empty()) ApplySwap(data.swap, levelIndex);
      // Blank text has to be skipped here, since IndexOf throws on an empty piece.
      if (!Trim(data.remove).empty()) ApplyRemove(data.remove, levelIndex);
    }
  } catch (const std::exception& e) {
    // Nothing is rolled back: swaps already made by the failing entry stay in the list too.
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace game
