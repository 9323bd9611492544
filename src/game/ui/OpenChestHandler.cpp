/*
 * Runs a chest from its slider to its claimed reward. Load resets the state, moves the chest icon
 * onto this panel and starts OpenRoutine, which plays the opening motion and then reveals the
 * reward and lets the claim buttons work. ClaimNormal grants at once, while ClaimX2 grants from
 * the ad's callback; both end in Grant, which saves and then shows the reveal. claimed_ and the
 * shared waitingForAd_ flag keep a chest to one grant. Load must come before a claim, and its
 * chest must stay alive until the grant.
 */
#include "game/ui/OpenChestHandler.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "game/common/GameConstant.h"
#include "game/economy/ItemType.h"
#include "game/economy/SaveController.h"
#include "game/services/AdHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ChestSlider.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/RewardItemUi.h"
#include "game/ui/SelfReloadUI.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The tween reads and writes through a handle, so it does nothing to a rect destroyed while it
// runs.
engine::Tween SizeTo(engine::Handle<engine::RectTransform> rect, engine::Vec2 to, float seconds) {
  return engine::Tweens::To([rect] { return rect ? rect->sizeDelta : engine::Vec2{}; },
                            [rect](engine::Vec2 v) {
                              if (rect) rect->sizeDelta = v;
                            },
                            to, seconds);
}

}  // namespace

void OpenChestHandler::Awake() {
  if (engine::Button* claim = claimButton.Get()) claim->onClick.AddListener([this] { ClaimNormal(); });
  if (engine::Button* x2 = claimX2Button.Get()) x2->onClick.AddListener([this] { ClaimX2(); });
}

// Lowering the shared flag tells an ad callback still to come that its claim no longer counts.
void OpenChestHandler::OnDestroy() {
  KillTweens();
  *waitingForAd_ = false;
}

void OpenChestHandler::KillTweens() {
  for (engine::Tween& tween : tweens) tween.Kill();
  tweens.clear();
}

void OpenChestHandler::Load(ChestData& chest, ChestSlider* slider, const RewardItemData& reward,
                            std::function<void()> callback) {
  // Tweens of an earlier chest would go on writing to the same buttons and open image, so they end
  // before the new state is set.
  KillTweens();
  chestData = &chest;
  rewardItemData = reward;
  onCompleteCallback = std::move(callback);
  claimed_ = false;
  // An ad still running for an earlier chest must not grant this one.
  waitingForAd_ = std::make_shared<bool>(false);
  // StartOpeningMotion sets this size to zero and grows it back, so the target is read first.
  if (engine::RectTransform* buttons = claimButtons.Get()) claimButtonOriginSize = buttons->sizeDelta;

  engine::Handle<engine::RectTransform> icon;
  if (engine::Image* chestIcon = slider ? slider->chestIcon.Get() : nullptr) {
    slider->StopMotion();
    engine::RectTransform* rect = chestIcon->rectTransform();
    engine::RectTransform* panel = GetComponent<engine::RectTransform>();
    if (rect && panel) {
      // The icon keeps its place on screen as it changes parent, then flies from there.
      const engine::Vec2 from = rect->WorldRect().Center();
      chestIcon->transform()->SetParent(transform(), false);
      chestIcon->transform()->SetAsFirstSibling();
      chestIcon->transform()->SetLocalRotation(0);
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->pivot = {0.5f, 0.5f};
      const engine::Vec2 scale = panel->WorldScale();
      const engine::Vec2 offset = from - panel->WorldRect().Center();
      // With centred anchors the position counts from the panel's centre in the panel's own units:
      // a world offset of 100 at scale 0.5 becomes 200. A zero scale gives 0 instead of a division
      // by zero.
      rect->anchoredPosition = {scale.x != 0 ? offset.x / scale.x : 0, scale.y != 0 ? offset.y / scale.y : 0};
      icon = rect;
    }
  }
  if (RewardItemUi* tile = rewardItemUi.Get()) tile->Load(reward, false);

  // Everything starts hidden, and the routine brings it back in steps.
  SetShown(openChestImage.Get(), false);
  SetShown(rewardItemUi ? rewardItemUi->gameObject() : nullptr, false);
  SetShown(claimButtons ? claimButtons->gameObject() : nullptr, false);
  SetShown(particleReward ? particleReward->gameObject() : nullptr, false);

  // A routine left from an earlier Load would reveal this chest's parts too early.
  StopCoroutine(openRoutine);
  openRoutine = StartCoroutine(OpenRoutine(slider, icon));
}

void OpenChestHandler::StartOpeningMotion(ChestSlider* bar, engine::Handle<engine::RectTransform> icon) {
  if (icon) {
    // Without an open chest image the icon flies to the panel's centre, which is 0, 0 under the
    // anchors Load gave it.
    engine::Vec2 to{0, 0};
    if (engine::GameObject* open = openChestImage.Get()) {
      if (const auto* openRect = open->GetComponent<engine::RectTransform>()) to = openRect->anchoredPosition;
    }
    // The icon now belongs to this panel and is destroyed when it lands, after the same 0.8
    // seconds the routine waits before showing the open chest.
    const engine::Handle<engine::GameObject> moved(icon->gameObject());
    tweens.push_back(engine::Tweens::To([icon] { return icon ? icon->anchoredPosition : engine::Vec2{}; },
                                        [icon](engine::Vec2 p) {
                                          if (icon) icon->anchoredPosition = p;
                                        },
                                        to, IconFlySeconds)
                         .SetEase(engine::Ease::InOutQuart)
                         .SetUpdate(true)
                         .SetLink(gameObject())
                         .OnComplete([moved] {
                           if (moved) engine::Object::Destroy(moved.Get());
                         }));
  }
  if (bar) {
    engine::Transform* at = bar->transform();
    const engine::Handle<engine::GameObject> barObject(bar->gameObject());
    tweens.push_back(engine::Tweens::DoScale(at, 0.0f, BarShrinkSeconds).SetUpdate(true).SetLink(gameObject()));
    if (engine::RectTransform* rect = bar->GetComponent<engine::RectTransform>()) {
      tweens.push_back(SizeTo(rect, {0, 0}, BarShrinkSeconds).SetUpdate(true).SetLink(gameObject()));
    }
    if (engine::CanvasGroup* group = bar->canvasGroup.Get()) {
      const engine::Handle<engine::CanvasGroup> fade(group);
      tweens.push_back(engine::Tweens::DoFade([fade] { return fade ? fade->alpha : 0.0f; },
                                              [fade](float a) {
                                                if (fade) fade->alpha = a;
                                              },
                                              0, BarShrinkSeconds, group)
                           .SetUpdate(true)
                           .SetLink(gameObject()));
    }
    // The bar is switched off once its 0.5 seconds of shrinking are over; the handle covers a bar
    // destroyed sooner.
    tweens.push_back(engine::Tweens::DelayedCall(BarShrinkSeconds, [barObject] { SetShown(barObject.Get(), false); }, true)
                         .SetLink(gameObject()));
  }
  if (engine::RectTransform* buttons = claimButtons.Get()) {
    const engine::Handle<engine::RectTransform> rect(buttons);
    const engine::Handle<SelfReloadUI> layout = mainSelfReloadUi;
    // Size, scale and alpha go to zero before the buttons are switched on below, so they don't
    // flash at full size. They grow unseen and can't be pressed until OpenRoutine fades them in.
    buttons->sizeDelta = {0, 0};
    buttons->transform()->SetLocalScale({0, 0, 1});
    tweens.push_back(SizeTo(rect, claimButtonOriginSize, ButtonsGrowSeconds)
                         .SetUpdate(true)
                         .SetLink(gameObject())
                         .OnUpdate([layout] {
                           // The surrounding layout is refreshed along with the growth, since the
                           // buttons' size changes as the tween runs.
                           if (layout) layout->ForceRefresh();
                         }));
    tweens.push_back(
        engine::Tweens::DoScale(buttons->transform(), 1.0f, ButtonsGrowSeconds).SetUpdate(true).SetLink(gameObject()));
    if (engine::CanvasGroup* group = claimButtonCanvasGroup.Get()) {
      group->alpha = 0;
      group->interactable = false;
    }
    SetShown(buttons->gameObject(), true);
  }
}

engine::Routine OpenChestHandler::OpenRoutine(engine::Handle<ChestSlider> slider,
                                              engine::Handle<engine::RectTransform> icon) {
  StartOpeningMotion(slider.Get(), icon);
  co_await engine::RealSeconds(OpenDelaySeconds);
  if (engine::GameObject* open = openChestImage.Get()) {
    SetShown(open, true);
    open->transform()->SetLocalScale({0.6f, 0.6f, 1});
    // OutBack carries the scale a little past 1 before it settles, which gives the pop.
    tweens.push_back(engine::Tweens::DoScale(open->transform(), 1.0f, 0.3f)
                         .SetEase(engine::Ease::OutBack)
                         .SetUpdate(true)
                         .SetLink(gameObject()));
  }
  SetShown(rewardItemUi ? rewardItemUi->gameObject() : nullptr, true);

  co_await engine::RealSeconds(ButtonsShowDelaySeconds);
  if (engine::CanvasGroup* group = claimButtonCanvasGroup.Get()) {
    // Presses count from the start of the fade, not its end.
    group->interactable = true;
    const engine::Handle<engine::CanvasGroup> fade(group);
    tweens.push_back(engine::Tweens::DoFade([fade] { return fade ? fade->alpha : 0.0f; },
                                            [fade](float a) {
                                              if (fade) fade->alpha = a;
                                            },
                                            1, ButtonsFadeSeconds, group)
                         .SetUpdate(true)
                         .SetLink(gameObject()));
  }
  if (ConfettiBurst* burst = particleReward.Get()) {
    SetShown(burst->gameObject(), true);
    burst->Play();
  }
  // Back to the value it has before the first Load, as no routine is left to stop.
  openRoutine = 0;
}

// False before the first Load, after a grant, and while the doubling ad runs, which also blocks
// the plain claim.
bool OpenChestHandler::CanClaim() const { return chestData && !claimed_ && !*waitingForAd_; }

void OpenChestHandler::ClaimNormal() {
  if (!CanClaim()) return;
  Grant(rewardItemData);
}

void OpenChestHandler::ClaimX2() {
  if (!CanClaim()) return;
  *waitingForAd_ = true;
  // The callback keeps its own copies of the flag, handle and reward, so a later Load can't change
  // what this ad pays for.
  std::shared_ptr<bool> waiting = waitingForAd_;
  const engine::Handle<OpenChestHandler> self(this);
  const RewardItemData reward = rewardItemData;
  AdHelper::ShowReward([waiting, self, reward](bool rewarded) {
    const bool mine = *waiting;
    *waiting = false;
    OpenChestHandler* handler = self.Get();
    // Load swaps in a new flag and OnDestroy lowers the old one, so an ad from an earlier chest or
    // a destroyed panel stops here. An ad without a reward also stops here, with the flag already
    // down, so both buttons work again.
    if (!mine || !handler || handler->waitingForAd_ != waiting || !rewarded || handler->claimed_) return;
    RewardItemData doubled = reward;
    // Doubling stops at the largest int: 1073741823 still doubles to 2147483646, while 1073741824
    // would overflow and gives 2147483647.
    doubled.value = reward.value > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : reward.value * 2;
    handler->Grant(doubled);
    // The event carries the reward before doubling. It uses the captured copy, not the handler,
    // which the grant's callbacks may have changed.
    AnalyticsManager::LogEvent(GameConstant::TrackingKey::claim_chest_x2,
                               {{"rewardType", std::string(ItemTypeName(reward.itemType))},
                                {"value", static_cast<long long>(reward.value)}});
  });
}

void OpenChestHandler::Grant(const RewardItemData& granted) {
  // Set before anything else, so a claim made from a call below is refused.
  claimed_ = true;
  SetShown(claimButtons ? claimButtons->gameObject() : nullptr, false);
  // The counters and the reward reach the disk before the player sees what he got.
  chestData->OnReceived();
  // Save comes after both the chest's counters and the item are changed, so one write holds the
  // two together.
  if (SaveController* save = SaveController::Instance()) {
    if (granted.value > 0) save->AddItem(granted.itemType, granted.value);
    save->Save();
  }
  const engine::Handle<OpenChestHandler> self(this);
  auto done = [self] {
    if (OpenChestHandler* handler = self.Get()) {
      // The callback is emptied before it runs, so it runs at most once, and it may call Load with
      // a new callback without that one being wiped.
      std::function<void()> cb = std::exchange(handler->onCompleteCallback, nullptr);
      if (cb) cb();
    }
  };
  TopCanvas* top = TopCanvas::Instance();
  if (auto* reveal = top ? TopCanvas::As<PopupReceiveReward>(top->popupReceiveReward.Get()) : nullptr) {
    reveal->Show(granted, done);
  } else {
    // With no reveal popup the completion runs at once, so the caller isn't left waiting.
    done();
  }
}

}  // namespace game
