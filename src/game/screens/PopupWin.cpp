/*
 * Runs the win screen in two coroutines with the Next button between them: the first raises and
 * saves the chest counters and then reveals the button, the second opens the full chests in turn
 * and leaves. Both work on the live chest list inside the save record, so the second finds the
 * counts the first one stored. Each chest reveal hands control back by setting chestDone_, which
 * the second coroutine waits on. The exited_ flag lets the way out run once for each Show.
 */
#include "game/screens/PopupWin.h"

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PlateGameController.h"
#include "game/common/FBUtils.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/effects/SoundController.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/ui/ChestSlider.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/OpenChestHandler.h"
#include "game/ui/RatingController.h"
#include "game/ui/SelfReloadUI.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Null both without a save controller and when the record holds no chest list, so callers treat
// the two alike. The pointer leads into the record itself: a counter changed through it is what
// the next Save() stores.
std::vector<ChestData>* Chests() {
  SaveController* save = SaveController::Instance();
  if (!save) return nullptr;
  SaveData& data = save->GetSaveData();
  return data.chestDatas ? &*data.chestDatas : nullptr;
}

// Both lambdas hold a handle and test it on each call, so a rect destroyed during the tween reads
// as zero size and is not written to.
engine::Tween SizeTo(engine::Handle<engine::RectTransform> rect, engine::Vec2 to, float seconds) {
  return engine::Tweens::To([rect] { return rect ? rect->sizeDelta : engine::Vec2{}; },
                            [rect](engine::Vec2 v) {
                              if (rect) rect->sizeDelta = v;
                            },
                            to, seconds);
}

}  // namespace

void PopupWin::Awake() {
  if (engine::Button* next = nextButton.Get()) next->onClick.AddListener([this] { OnNextButtonClick(); });
}

void PopupWin::OnDestroy() {
  BasePopup::OnDestroy();
  KillTweens();
}

void PopupWin::KillTweens() {
  for (engine::Tween& tween : tweens) tween.Kill();
  tweens.clear();
}

void PopupWin::Show(std::function<void()> cb) {
  // Comes first, so that no tween of an earlier opening goes on changing the panel and picture
  // shown now.
  KillTweens();
  exited_ = false;
  BasePopup::Show();
  if (SoundController* sound = SoundController::Instance()) sound->PlayWinSound();
  if (engine::RectTransform* parent = openChestParent.Get()) SetShown(parent->gameObject(), false);
  if (OpenChestHandler* handler = openChestHandler.Get()) handler->mainSelfReloadUi = mainSelfReloadUI;
  // A claim left over from an earlier opening could otherwise open chests or leave the screen
  // during this win. Its id is also cleared, since OnNextButtonClick ignores presses while it is
  // nonzero.
  StopCoroutine(showRoutine);
  StopCoroutine(claimChestRoutine);
  claimChestRoutine = 0;
  showRoutine = StartCoroutine(ShowRoutine());
  if (engine::RectTransform* parent = openChestParent.Get()) openChestParentOriginSize = parent->sizeDelta;
  callback = std::move(cb);
}

void PopupWin::SetInteractableButtons(bool isInteractable) {
  for (const auto& button : interactableButtons) {
    if (engine::Button* b = button.Get()) b->interactable = isInteractable;
  }
}

// Reaching the need is enough: with levelNeedToPass at 5, a counter of 5 or 6 is full and 4 is
// not. A missing list, an index past its end or a chest without a tier gives false.
bool PopupWin::IsFull(std::size_t index) {
  std::vector<ChestData>* chests = Chests();
  const ResourceController* resources = ResourceController::Instance();
  if (!chests || !resources || index >= chests->size()) return false;
  const std::optional<ChestConfigData> tier = resources->GetChestConfig((*chests)[index]);
  return tier && (*chests)[index].currentCounter >= tier->levelNeedToPass;
}

engine::Routine PopupWin::ShowRoutine() {
  SetShown(nextButton ? nextButton->gameObject() : nullptr, false);
  if (PlateGameController* board = PlateGameController::Instance()) board->gameObject()->SetActive(false);
  if (engine::Text* title = winTitleImg.Get(); title && !winTitleSprites.empty()) {
    title->text = FBUtils::PickRandom(winTitleSprites);
    SetShown(title->gameObject(), true);
  }

  // Done before the wait, so the win is counted and saved even if the game ends before Next
  // appears.
  AdvanceChests();

  co_await engine::RealSeconds(NextShowDelaySeconds);
  if (ConfettiBurst* confetti = confettiPs.Get()) confetti->Play();
  SetShown(nextButton ? nextButton->gameObject() : nullptr, true);
  showRoutine = 0;
}

void PopupWin::AdvanceChests() {
  if (std::vector<ChestData>* chests = Chests()) {
    const ResourceController* resources = ResourceController::Instance();
    for (std::size_t i = 0; i < chests->size(); ++i) {
      ChestData& chest = (*chests)[i];
      // The bar needs the count from before this win. With a need of 5, a chest going from 4 to 5
      // loads its bar from 4 and as full; one going from 2 to 3 loads from 2 and not full.
      const int from = chest.currentCounter;
      // Stops at the largest int, because overflowing a signed counter is undefined behaviour.
      if (chest.currentCounter < std::numeric_limits<int>::max()) ++chest.currentCounter;
      ChestSlider* slider = i < chestSliders.size() ? chestSliders[i].Get() : nullptr;
      const std::optional<ChestConfigData> tier = resources ? resources->GetChestConfig(chest) : std::nullopt;
      // Skips only the drawing: the counter is already raised, so a chest without a bar still
      // moves on.
      if (!slider) continue;
      if (tier) {
        slider->Load(chest, from, tier->levelNeedToPass, chest.currentCounter >= tier->levelNeedToPass,
                     ChestBarDelaySeconds);
      } else {
        // A chest without tiers never fills; its bar has nothing to show.
        SetShown(slider->gameObject(), false);
      }
    }
    // One save after the loop covers all the chests.
    if (SaveController* save = SaveController::Instance()) save->Save();
  }
}

void PopupWin::OnNextButtonClick() {
  // A second press during a claim would start another coroutine over the same chests.
  if (exited_ || claimChestRoutine != 0) return;
  SetShown(nextButton ? nextButton->gameObject() : nullptr, false);
  claimChestRoutine = StartCoroutine(ClaimChestRoutine());
}

engine::Routine PopupWin::ClaimChestRoutine() {
  SetShown(winTitleImg ? winTitleImg->gameObject() : nullptr, false);
  bool anyFull = false;
  if (const std::vector<ChestData>* chests = Chests()) {
    for (std::size_t i = 0; i < chests->size(); ++i) anyFull = anyFull || IsFull(i);
  }
  // With nothing to open, the panel animation is skipped and the screen is left at once.
  if (!anyFull) {
    claimChestRoutine = 0;
    ExitPopup();
    co_return;
  }

  if (engine::RectTransform* parent = openChestParent.Get()) {
    SetShown(parent->gameObject(), true);
    parent->transform()->SetLocalScale({0, 0, 1});
    tweens.push_back(engine::Tweens::DoScale(parent->transform(), 1.0f, OpenPanelSeconds).SetUpdate(true).SetLink(gameObject()));
    // The layout is refreshed on each tween update, so it follows the panel while its size
    // changes.
    const engine::Handle<SelfReloadUI> layout = mainSelfReloadUI;
    tweens.push_back(SizeTo(parent, openChestParentOriginSize, OpenPanelSeconds)
                         .SetUpdate(true)
                         .SetLink(gameObject())
                         .OnUpdate([layout] {
                           if (layout) layout->ForceRefresh();
                         }));
  }
  if (engine::Image* shot = levelScreenShotImg.Get()) {
    if (engine::RectTransform* rect = shot->rectTransform()) {
      tweens.push_back(SizeTo(rect, {0, 0}, OpenPanelSeconds).SetUpdate(true).SetLink(gameObject()));
    }
    tweens.push_back(engine::Tweens::DoScale(shot->transform(), 0.0f, OpenPanelSeconds).SetUpdate(true).SetLink(gameObject()));
  }
  // Lasts as long as the tweens above, so the picture is switched off only after it has shrunk
  // away.
  co_await engine::RealSeconds(OpenPanelSeconds);
  SetShown(levelScreenShotImg ? levelScreenShotImg->gameObject() : nullptr, false);

  // Kept across the loop, so no chest is visited twice. If chests 0 and 2 of three are full, the
  // first call opens 0 and leaves 1 here, the second opens 2 and leaves 3, and the third returns
  // false.
  std::size_t next = 0;
  while (OpenNextFullChest(next)) co_await engine::Until([this] { return chestDone_; });
  claimChestRoutine = 0;
  ExitPopup();
}

// Counted again on every call: each opening is saved before its reveal, and the list is the live one.
bool PopupWin::OpenNextFullChest(std::size_t& next) {
  std::vector<ChestData>* chests = Chests();
  OpenChestHandler* handler = openChestHandler.Get();
  const ResourceController* resources = ResourceController::Instance();
  if (!chests || !handler || !resources) return false;
  for (; next < chests->size(); ++next) {
    if (!IsFull(next)) continue;
    const std::optional<ChestConfigData> tier = resources->GetChestConfig((*chests)[next]);
    if (!tier) continue;
    // Must be cleared before Load: if the handler called back at once, clearing it afterwards
    // would lose the signal and the wait would never end.
    chestDone_ = false;
    const engine::Handle<PopupWin> self(this);
    handler->Load((*chests)[next], next < chestSliders.size() ? chestSliders[next].Get() : nullptr, tier->reward, [self] {
      if (self) self->chestDone_ = true;
    });
    // The return skips the loop's own increment, so the index is moved past this chest here.
    ++next;
    return true;
  }
  return false;
}

void PopupWin::ExitPopup() {
  if (exited_) return;
  exited_ = true;
  // Emptied before the call, so the callback cannot run again on a later exit, and one it sets
  // itself is kept.
  std::function<void()> cb = std::exchange(callback, nullptr);
  if (cb) cb();
  if (GamePlayCanvas* hud = gamePlayCanvas.Get()) hud->gameObject()->SetActive(false);
  if (TopCanvas* top = TopCanvas::Instance()) top->ShowMainMenu();
  SaveController* save = SaveController::Instance();
  RatingController* rating = RatingController::Instance();
  const SaveData* data = save ? &save->GetSaveData() : nullptr;
  if (rating && data && data->levelSaveData) rating->CheckToShow(data->levelSaveData->highestLevel);
}

}  // namespace game
