#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/economy/ChestData.h"
#include "game/economy/RewardItemData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class ChestSlider;
class ConfettiBurst;
class RewardItemUi;
class SelfReloadUI;

// The win screen's chest opening: the full chest's icon flies from its bar to the middle, the chest
// opens on its reward, and the player claims it plainly or doubled by a rewarded ad. A chest gives
// once: a second tap, a claim while the ad plays, or both buttons in one frame grant nothing more.
// The grant and the chest's counters are saved before the reveal shows.
class OpenChestHandler : public engine::Component {
 public:
  static constexpr float IconFlySeconds = 0.8f;
  static constexpr float BarShrinkSeconds = 0.5f;
  static constexpr float ButtonsGrowSeconds = 0.7f;
  static constexpr float OpenDelaySeconds = 0.8f;
  static constexpr float ButtonsShowDelaySeconds = 1;
  static constexpr float ButtonsFadeSeconds = 0.5f;
  static constexpr float OpenPopScale = 1.15f;

  // Stands in for the chest's open and idle states: the open chest pops in on show.
  engine::Handle<engine::GameObject> openChestImage;
  engine::Handle<RewardItemUi> rewardItemUi;
  engine::Handle<engine::RectTransform> claimButtons;
  engine::Handle<engine::Button> claimButton;
  engine::Handle<engine::Button> claimX2Button;
  engine::Handle<SelfReloadUI> mainSelfReloadUi;
  engine::Handle<engine::CanvasGroup> claimButtonCanvasGroup;
  engine::Handle<ConfettiBurst> particleReward;
  RewardItemData rewardItemData;
  engine::RoutineId openRoutine = 0;
  std::function<void()> onCompleteCallback;
  engine::Vec2 claimButtonOriginSize;
  // The chest being opened, in the live save record.
  ChestData* chestData = nullptr;
  std::vector<engine::Tween> tweens;

  void Load(ChestData& chest, ChestSlider* slider, const RewardItemData& reward, std::function<void()> callback);
  void ClaimNormal();
  void ClaimX2();
  // True once the chest on show has given its reward.
  bool Claimed() const { return claimed_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenRoutine(engine::Handle<ChestSlider> slider, engine::Handle<engine::RectTransform> icon);
  // The icon's flight, the bar's shrinking and the claim buttons' growth, all at once.
  void StartOpeningMotion(ChestSlider* bar, engine::Handle<engine::RectTransform> icon);
  void Grant(const RewardItemData& granted);
  bool CanClaim() const;
  void KillTweens();

  bool claimed_ = false;
  int64_t lastClaimFrame_ = -1;
  // Set while the doubling ad is on screen; shared with its callback, which may outlive the panel.
  std::shared_ptr<bool> waitingForAd_ = std::make_shared<bool>(false);
};

}  // namespace game
