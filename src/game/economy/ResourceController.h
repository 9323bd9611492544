#pragma once
#include <string>

#include "game/common/Singleton.h"
#include "game/economy/ShopData.h"

namespace game {

// Holds the game's catalogue data; for now the shop catalogue, built in and replaceable whole by the
// remote configuration.
class ResourceController : public Singleton<ResourceController> {
 public:
  ShopData shopData = BuiltInShopData();

  // Replaces the catalogue with the one in `json`. Blank text changes nothing; text that does not read
  // as a catalogue is logged as an error and the catalogue stays as it was. True when replaced.
  bool BindShopDataFromJson(const std::string& json);

  static ShopData BuiltInShopData();
};

}  // namespace game
