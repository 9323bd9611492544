/*
 * Carries the choice of boosters from the switches to the start of a level. Show stores the
 * caller's callback, empties the previous choice and refreshes the rows. A locked switch leads to
 * the buying popup, and OnBought adds the purchase to the stock and turns the switch on. Play
 * checks the mode's lives first, then takes each chosen booster from the stock and registers it,
 * and finally hides the popup and runs the callback. The stored callback is therefore reached only
 * after the lives check has passed.
 */
#include "game/screens/PopupSelectBoosterPreLevel.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/PreBoosterController.h"
#include "game/common/GameConstant.h"
#include "game/economy/LevelSaveData.h"
#include "game/economy/SaveController.h"
#include "game/economy/StaminaController.h"
#include "game/economy/StaminaInfo.h"
#include "game/levels/LevelController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupBuyPreBooster.h"
#include "game/ui/PopupBuyStamina.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/SelectBoosterButton.h"
#include "game/ui/SliderButton.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

int HighestLevel() {
  if (SaveController* save = SaveController::Instance()) {
    const SaveData& data = save->GetSaveData();
    if (data.levelSaveData) return data.levelSaveData->highestLevel;
  }
  return 1;
}

}  // namespace

std::string PopupSelectBoosterPreLevel::LevelLabel(int level) { return "<b>Level " + std::to_string(level) + "</b>"; }

// Any currency other than an ad grants 3, so a new kind of price would fall in with gems unless it
// is given its own case here.
int PopupSelectBoosterPreLevel::GrantFor(const PriceInfo& price) {
  return price.currency == PriceInfo::Currency::ads ? 1 : 3;
}

void PopupSelectBoosterPreLevel::Awake() {
  if (engine::Button* play = playButton.Get()) play->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { OnCloseClick(); });
}

void PopupSelectBoosterPreLevel::Show(int level, std::function<void()> cb) {
  BasePopup::Show();
  onPlayCb = std::move(cb);
  // Boosters registered for an earlier start are dropped here, so they do not add to the ones
  // picked this time.
  if (PreBoosterController* pre = PreBoosterController::Instance()) pre->ClearUsingBooster();
  if (engine::Text* text = levelText.Get()) text->text = LevelLabel(level);
  for (const auto& row : selectBtns) {
    if (row) row->Show();
  }
  // The rows are refreshed on every Show, but their locked-click handlers are set only once. Rows
  // added to the list after the first Show would get no handler.
  if (initedCallback) return;
  for (const auto& row : selectBtns) {
    SliderButton* slider = row ? row->sliderButton.Get() : nullptr;
    if (!slider) continue;
    // The type is copied into the handler, which therefore does not depend on the loop's row
    // reference after the loop ends.
    const ItemType type = row->itemType;
    slider->onClickWhenLock = [this, type] { OnClickWhenLock(type); };
  }
  initedCallback = true;
}

void PopupSelectBoosterPreLevel::OnClickWhenLock(ItemType itemType) {
  TopCanvas* top = TopCanvas::Instance();
  auto* buy = top ? TopCanvas::As<PopupBuyPreBooster>(top->popupBuyPreBooster()) : nullptr;
  if (!buy) return;
  const engine::Handle<PopupSelectBoosterPreLevel> self(this);
  buy->Show(itemType, nullptr, [self, itemType](PriceInfo price) {
    if (PopupSelectBoosterPreLevel* popup = self.Get()) popup->OnBought(itemType, price);
  });
}

void PopupSelectBoosterPreLevel::OnBought(ItemType itemType, PriceInfo price) {
  const int num = GrantFor(price);
  SaveController* save = SaveController::Instance();
  // If the stock could not be increased, nothing is revealed, switched on or logged.
  if (!save || !save->AddItem(itemType, num)) return;
  TopCanvas* top = TopCanvas::Instance();
  if (auto* reveal = top ? TopCanvas::As<PopupReceiveReward>(top->popupReceiveReward.Get()) : nullptr) {
    reveal->Show(RewardItemData{itemType, num, std::nullopt}, nullptr);
  }
  for (const auto& row : selectBtns) {
    if (!row || row->itemType != itemType) continue;
    // The row is shown again after the stock has grown and before its switch is turned on, so the
    // refresh cannot come after the new state and undo it.
    row->Show();
    if (SliderButton* slider = row->sliderButton.Get()) slider->SetState(SLIDER_STATE::ON);
  }
  AnalyticsManager::LogEvent(GameConstant::TrackingKey::buy_pre_booster,
                             {{"boosterType", std::string(ItemTypeName(itemType))},
                              {"currency", std::string(PriceInfo::CurrencyName(price.currency))}});
}

void PopupSelectBoosterPreLevel::OnPlayBtnClick() {
  // Hidden by the first press: a second one in the same frame takes nothing more.
  if (!IsShowing()) return;
  PreBoosterController* pre = PreBoosterController::Instance();
  SaveController* save = SaveController::Instance();
  const LevelController* levels = LevelController::Instance();
  // Checked before the loop, so a refused start costs no boosters. With 0 lives and two switches
  // on, both boosters stay in the stock.
  if (!CheckStamina(levels ? levels->gameMode : GameMode::Classic)) return;
  for (const auto& row : selectBtns) {
    if (!row || !row->IsOn()) continue;
    // Only what is really taken from the stock is used.
    if (!save || !save->MinusItem(row->itemType, 1)) continue;
    if (pre) pre->AddUsingBooster(row->itemType);
    AnalyticsManager::LogEvent(GameConstant::TrackingKey::use_pre_booster,
                               {{"boosterType", std::string(ItemTypeName(row->itemType))},
                                {"level", static_cast<long long>(HighestLevel())},
                                {"map", levels ? levels->GetCurrentLevelName() : std::string()}});
  }
  Hide();
  // Runs last, once the popup is hidden and the used boosters are registered, because the callback
  // is what starts the level.
  if (onPlayCb) onPlayCb();
}

void PopupSelectBoosterPreLevel::OnCloseClick() { Hide(); }

// Modes without lives pass at once, and so does a mode with no record to read. With a record, 1 or
// more passes, while 0 or less opens the shop if it can be had and refuses this press either way.
bool PopupSelectBoosterPreLevel::CheckStamina(GameMode mode) {
  if (!StaminaController::ModeUsesStamina(mode)) return true;
  const StaminaInfo* record = StaminaController::RecordOf(mode);
  if (!record) return true;
  if (record->Stamina() <= 0) {
    TopCanvas* top = TopCanvas::Instance();
    if (auto* shop = top ? TopCanvas::As<PopupBuyStamina>(top->popupBuyStamina()) : nullptr) {
      const engine::Handle<PopupSelectBoosterPreLevel> self(this);
      // Buying runs the whole Play path again, so the lives are checked afresh and the switches
      // are read as they stand then. The handle covers this popup being destroyed meanwhile, and
      // the showing check at the top of OnPlayBtnClick covers it being closed.
      shop->Show(mode, true, [self] {
        if (PopupSelectBoosterPreLevel* popup = self.Get()) popup->OnPlayBtnClick();
      });
    }
    return false;
  }
  // Energy is paid as an art level starts; lives are paid only when a level is abandoned.
  if (mode == GameMode::Art) {
    // Taken before the boosters are; the early return on a hidden popup keeps a repeated press
    // from paying a second point.
    if (SaveController* save = SaveController::Instance()) save->MinusItem(ItemType::Stamina_Art, 1);
  }
  return true;
}

}  // namespace game
