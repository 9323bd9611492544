#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Ease.h"
#include "game/economy/RewardItemData.h"
#include "game/ui/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ConfettiBurst;
class RewardItemUi;

// Shows what the player has just been given, one reward a tap: the tile pops in with confetti, and a
// tap anywhere moves on to the next; after the last it closes and calls back. It only shows: the
// caller has granted the rewards already. A new Show while a reveal runs starts over with the new list.
class PopupReceiveReward : public BasePopup {
 public:
  static constexpr const char* DefaultTitle = "You received";
  static constexpr float RevealSeconds = 0.25f;

  engine::Ease animationCurve = engine::Ease::OutBack;
  engine::Handle<RewardItemUi> rewardItemUi;
  std::vector<engine::Handle<ConfettiBurst>> psConfetti;
  engine::Handle<engine::Text> titleText;
  // Anywhere on the popup: each press reveals the next reward.
  engine::Handle<engine::Button> tapButton;
  std::function<void()> onClosePopup;
  // Still to reveal, the one on show first.
  std::vector<RewardItemData> rewardItemDatas;
  bool waitClick = false;

  void Show(const RewardItemData& reward, std::function<void()> cb);
  // Rewards of nothing are left out; with none left the popup closes at once and calls back.
  void Show(const std::vector<RewardItemData>& rewards, std::function<void()> cb, const std::string& title);
  using BasePopup::Show;
  void OnClick();
  // The back key moves on as a tap does: the rewards are the player's already.
  void OnBack() override;

 protected:
  void Awake() override;

 private:
  engine::Routine RevealRoutine();
  void Close();

  engine::RoutineId revealRoutine_ = 0;
};

}  // namespace game
