#pragma once
#include <cstdint>
#include <string>

namespace game {

// How the house-ad provider fills and fails, as a run's --ads option gives it: fractions of loads
// that fail outright, of loads that find an ad, and of shows that fail; the provider's own seed.
struct HouseAdSettings {
  double fill = 1;
  double loadFail = 0;
  double displayFail = 0;
  uint64_t seed = 1;

  // "fill=F,load-fail=F,display-fail=F,seed=N" in any order, any of them left out. False with a
  // message naming the part it could not read.
  static bool Parse(const std::string& text, HouseAdSettings& out, std::string* error);
};

}  // namespace game
