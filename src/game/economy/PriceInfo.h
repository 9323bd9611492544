#pragma once
#include "game/economy/ShopPackId.h"

namespace game {

// A price and what it is paid with; the currency is written in JSON as its name ("gem").
struct PriceInfo {
  enum class Currency { none = -1, gem = 0, ads = 1, free = 2, wood = 4 };

  int price = 0;
  Currency currency = Currency::none;

  PriceInfo() = default;
  PriceInfo(Currency c, int p) : price(p), currency(c) {}
  void InitData(Currency c, int p, ShopPackId) {
    currency = c;
    price = p;
  }

  bool operator==(const PriceInfo&) const = default;

  // The name analytics and the catalogue use: "gem", "ads", "free", "wood" or "none".
  static constexpr const char* CurrencyName(Currency c) {
    switch (c) {
      case Currency::gem: return "gem";
      case Currency::ads: return "ads";
      case Currency::free: return "free";
      case Currency::wood: return "wood";
      case Currency::none: break;
    }
    return "none";
  }
};

}  // namespace game
