/*
 * Runs a booster button from press to stock. OnClick either uses one from the stock or opens the
 * offer, whose answer comes back through OnBoughtBooster, and both ways of using one go through
 * the virtual UseBooster. The stock itself lives in SaveController; the button keeps no copy and
 * reads it again in CheckStatus after each change.
 */
#include "game/screens/BoosterButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/common/Utils.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/levels/LevelController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupChooseCurrency.h"
#include "game/ui/TopCanvas.h"

namespace game {

using Quarn::Common::Utils;

namespace {

PopupChooseCurrency* Offer() {
  TopCanvas* top = TopCanvas::Instance();
  // Gives null when there is no top canvas or its popup is not of this type, and callers then go
  // without the offer.
  return top ? TopCanvas::As<PopupChooseCurrency>(top->popupChooseCurrency.Get()) : nullptr;
}

}  // namespace

void BoosterButton::Start() {
  if (engine::Button* button = buttonComponent.Get()) {
    // The click holds a handle, so a press that arrives after the button is gone does nothing.
    button->onClick.AddListener([self = engine::Handle<BoosterButton>(this)] {
      if (self) self->OnClick();
    });
  }
  CheckStatus();
  // The listener stays registered from Start to OnDestroy, also while CheckStatus has the button
  // hidden.
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                        EventDelegate::Bind(this, &BoosterButton::OnChange));
  listening_ = true;
}

void BoosterButton::OnDestroy() {
  // A button destroyed before Start ran has nothing registered to take away.
  if (!listening_) return;
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnChangeItemValue,
                                           EventDelegate::Bind(this, &BoosterButton::OnChange));
}

int BoosterButton::Remain() const {
  SaveController* save = SaveController::Instance();
  return save ? save->GetBoosterRemain(boosterType) : 0;
}

void BoosterButton::OnClick() {
  // The save check comes first, so a press without a save controller does not use up the frame's
  // one press.
  if (!SaveController::Instance() || !FirstPressThisFrame()) return;
  if (Remain() > 0) {
    UseBooster();
    // Repeated here because an override of UseBooster may return before it reaches the base, which
    // does its own refresh.
    CheckStatus();
  } else {
    OnEmpty();
  }
}

bool BoosterButton::FirstPressThisFrame() {
  const int64_t frame = engine::Time::FrameCount();
  // The field starts at -1, which no frame count equals, so the first press passes.
  if (frame == lastClickFrame_) return false;
  lastClickFrame_ = frame;
  return true;
}

void BoosterButton::OnEmpty() {
  PopupChooseCurrency* offer = Offer();
  if (!offer) return;
  offer->ShowBooster(boosterType, [self = engine::Handle<BoosterButton>(this)](PriceInfo price) {
    if (self) self->OnBoughtBooster(price);
  });
}

void BoosterButton::OnBoughtBooster(const PriceInfo& price) {
  SaveController* save = SaveController::Instance();
  if (!save) return;
  const GameConfigController* config = GameConfigController::Instance();
  // An undo pack holds the configured number, or 3 without a config; other boosters come singly.
  const int num = boosterType == BoosterType::Undo ? (config ? config->numUndoRvAdd : 3) : 1;
  if (PopupChooseCurrency* offer = Offer()) offer->OnAddBoosterFromCurrency(boosterType, price.currency);
  LogBoosterEvent(GameConstant::TrackingKey::get_booster, PriceInfo::CurrencyName(price.currency));
  save->AddBooster(num, boosterType);
  save->Save();
  // The purchase is in the stock by now, because UseBooster takes from there: a stock of 0 goes to
  // 1 and back to 0. If an override declines to act, the bought one stays in the stock. An undo
  // pack of 3 is left whole, while one configured as 1 is used at once like the rest.
  if (num == 1) UseBooster();
  CheckStatus();
}

void BoosterButton::UseBooster() {
  SaveController* save = SaveController::Instance();
  if (!save) return;
  // The stock is not checked here; OnClick and OnBoughtBooster see to it that there is one to take
  // before they call.
  save->MinuBooster(1, boosterType);
  save->Save();
  CheckStatus();
  LogBoosterEvent(GameConstant::TrackingKey::use_booster, nullptr);
}

void BoosterButton::LogBoosterEvent(std::string_view name, const char* currency) const {
  const LevelController* levels = LevelController::Instance();
  // Without a level controller the event still goes out, with level 0, Classic mode and an empty
  // map.
  AnalyticsService::Params params = {
      {std::string(GameConstant::TrackingKey::level), static_cast<long long>(levels ? levels->currentLevel : 0)},
      {std::string(GameConstant::TrackingKey::level_mode),
       AnalyticsManager::ModeName(levels ? levels->gameMode : GameMode::Classic)},
      {std::string(GameConstant::TrackingKey::map), levels ? levels->currentMapString : std::string()},
      {std::string(GameConstant::TrackingKey::boosterType), std::string(BoosterTypeName(boosterType))}};
  // Only a purchase names a currency; a use passes null and the parameter is left out.
  if (currency) params.push_back({std::string(GameConstant::TrackingKey::currency), std::string(currency)});
  AnalyticsManager::LogEvent(name, params);
}

void BoosterButton::CheckStatus() {
  engine::GameObject* shown = holder ? holder.Get() : gameObject();
  // Visibility is settled before the early return below, so it is right even without a button
  // component or a save controller.
  Utils::SetActiveEx(shown, CanUseInLevel());
  if (!buttonComponent || !SaveController::Instance()) return;
  if (!adIcon) engine::Log::Error("adIcon CheckStatus " + gameObject()->name());
  // All three marks are switched off first, then either the plus sign or the count is switched on,
  // so the two never show together.
  Utils::SetActiveEx(adIcon.Get(), false);
  Utils::SetActiveEx(remainObject.Get(), false);
  Utils::SetActiveEx(plusIcon.Get(), false);
  const int remain = Remain();
  if (remain <= 0) {
    Utils::SetActiveEx(plusIcon.Get(), true);
    return;
  }
  Utils::SetActiveEx(remainObject.Get(), true);
  if (engine::Text* text = remainText.Get()) text->text = std::to_string(remain);
}

void BoosterButton::SetInteractable(bool interactable) {
  if (engine::Button* button = buttonComponent.Get()) button->interactable = interactable;
}

// The event's type and amount are ignored, as CheckStatus reads the current stock itself.
void BoosterButton::OnChange(ItemType, int) { CheckStatus(); }

}  // namespace game
