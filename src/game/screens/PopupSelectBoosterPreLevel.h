#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/common/GameMode.h"
#include "game/economy/ItemType.h"
#include "game/economy/PriceInfo.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SelectBoosterButton;

// Before a level: the pre-level boosters, each behind a switch. Play takes one of each switched-on
// booster from the stock (saved at once), hands them to the pre-booster controller for the level's
// entry and starts the level; closing takes nothing and starts nothing. A switch with no stock behind
// it offers more (an ad or gems) instead of turning on; what is bought is granted, shown and switched on.
class PopupSelectBoosterPreLevel : public BasePopup {
 public:
  engine::Handle<engine::Text> levelText;
  std::vector<engine::Handle<SelectBoosterButton>> selectBtns;
  engine::Handle<engine::Button> playButton;
  bool initedCallback = false;
  std::function<void()> onPlayCb;

  // "Level 12"
  static std::string LevelLabel(int level);

  void Show(int level, std::function<void()> cb);
  using BasePopup::Show;
  void OnClickWhenLock(ItemType itemType);
  void OnPlayBtnClick();
  void OnCloseClick();
  // What a purchase of `itemType` paid with `price` grants: 1 for an ad, 3 for gems.
  static int GrantFor(const PriceInfo& price);

 protected:
  void Awake() override;

 private:
  void OnBought(ItemType itemType, PriceInfo price);
  // Whether a level of `mode` may start now: a mode that uses lives needs one (or the lives shop opens
  // as a prompt that presses Play again once bought); an art start pays its point here.
  bool CheckStamina(GameMode mode);
};

}  // namespace game
