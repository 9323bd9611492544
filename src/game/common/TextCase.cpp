/*
 * Matches names byte by byte through a locale-independent fold of A-Z.
 */
#include "game/common/TextCase.h"

namespace game {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool TextCase::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Equal sizes keep b[i] in range below; two empty names match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace game
