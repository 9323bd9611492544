/*
 * Plays a queue of rewards through one tile. Show filters the list and starts a coroutine, which
 * loads the front reward, waits for a tap and removes it until the queue is empty. Taps reach the
 * coroutine only through the waitClick flag, and Close hides the popup before calling back.
 */
#include "game/ui/PopupReceiveReward.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/RewardItemUi.h"

namespace game {

void PopupReceiveReward::Awake() {
  if (engine::Button* tap = tapButton.Get()) tap->onClick.AddListener([this] { OnClick(); });
}

void PopupReceiveReward::Show(const RewardItemData& reward, std::function<void()> cb) {
  Show(std::vector<RewardItemData>{reward}, std::move(cb), "");
}

void PopupReceiveReward::Show(const std::vector<RewardItemData>& rewards, std::function<void()> cb,
                              const std::string& title) {
  if (engine::Text* text = titleText.Get()) text->text = "<b>" + (title.empty() ? std::string(DefaultTitle) : title) + "</b>";
  rewardItemDatas.clear();
  // Amounts of 5, 0 and 3 leave two rewards to reveal, in their original order.
  std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(rewardItemDatas),
               [](const RewardItemData& reward) { return reward.value > 0; });
  onClosePopup = std::move(cb);
  // The old reveal shares the queue and the flag with the new one, so it must stop before either
  // path below goes on.
  StopCoroutine(revealRoutine_);
  revealRoutine_ = 0;
  if (rewardItemDatas.empty()) {
    Close();
    return;
  }
  BasePopup::Show();
  revealRoutine_ = StartCoroutine(RevealRoutine());
}

void PopupReceiveReward::OnClick() { waitClick = true; }

void PopupReceiveReward::OnBack() { OnClick(); }

engine::Routine PopupReceiveReward::RevealRoutine() {
  while (!rewardItemDatas.empty()) {
    // Cleared before the tile grows, not after, so a tap during the animation is remembered and
    // the wait below ends at once.
    waitClick = false;
    RewardItemUi* tile = rewardItemUi.Get();
    if (tile) {
      engine::Transform* at = tile->transform();
      at->SetLocalScale({0, 0, 1});
      tile->Load(rewardItemDatas.front(), true);
      for (const auto& confetti : psConfetti) {
        if (confetti) confetti->Play();
      }
      engine::Tween grow = engine::Tweens::DoScale(at, 1.0f, RevealSeconds)
                               .SetEase(animationCurve)
                               .SetUpdate(true)
                               .SetLink(tile->gameObject());
      co_await grow.WaitForCompletion();
    }
    co_await engine::Until([this] { return waitClick; });
    rewardItemDatas.erase(rewardItemDatas.begin());
  }
  // The routine is about to end by itself, so its id is dropped and a later Show has nothing stale
  // to stop.
  revealRoutine_ = 0;
  Close();
}

void PopupReceiveReward::Close() {
  Hide();
  // Emptied before the call, so the callback runs once and may set a new one by calling Show
  // again.
  std::function<void()> cb = std::exchange(onClosePopup, nullptr);
  if (cb) cb();
}

}  // namespace game
