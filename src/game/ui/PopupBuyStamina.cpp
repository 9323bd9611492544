/*
 * Sets up the shop for one mode and settles its three ways to pay: an ad, gems and a one-time free
 * refill. Show picks the panels, texts and prices and stores the mode, the prompt flag and the
 * continuation, which the purchase methods read later. Each OnBuyWith method asks TakePress first,
 * adds the points through SaveController and ends in Granted. Granted lets OnBuySuccess close or
 * redraw the popup, then opens the reward popup and logs the purchase unless it was free.
 */
#include "game/ui/PopupBuyStamina.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/common/GameConstant.h"
#include "game/common/Utils.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/economy/StaminaConfigData.h"
#include "game/economy/StaminaController.h"
#include "game/economy/StaminaInfo.h"
#include "game/services/AdHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/PopupReceiveReward.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/StaminaUi.h"
#include "game/ui/TopCanvas.h"

namespace game {
namespace {

using Quarn::Common::Utils;

void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool show) {
  for (const auto& object : objects) Utils::SetActiveEx(object.Get(), show);
}

engine::GameObject* ObjectOf(const engine::Component* component) { return component ? component->gameObject() : nullptr; }

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->text = std::move(text);
}

// Replaces only the first "{0}", so "Get {0} lives" with 5 gives "Get 5 lives"; text without the
// mark comes back unchanged.
std::string WithCount(std::string text, int count) {
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
  return text;
}

}  // namespace

// GameMode::None, or a value outside the enum, leaves the switch and gives ItemType::None.
ItemType PopupBuyStamina::StaminaType(GameMode mode) {
  switch (mode) {
    case GameMode::Art: return ItemType::Stamina_Art;
    case GameMode::Hard: return ItemType::Stamina_Hard;
    case GameMode::Classic: return ItemType::Stamina_Classic;
    case GameMode::None: break;
  }
  return ItemType::None;
}

void PopupBuyStamina::Awake() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); });
}

// The flag is shared, so clearing it here also changes what a pending ad callback holds. The tween
// is stopped before the base class tears down.
void PopupBuyStamina::OnDestroy() {
  *waitingForAd_ = false;
  holderTween_.Kill();
  BasePopup::OnDestroy();
}

void PopupBuyStamina::Show(GameMode mode, bool prompt, std::function<void()> onBuySuccess) {
  currentMode = mode;
  isPrompt = prompt;
  onBuySuccessCallback = std::move(onBuySuccess);
  if (StaminaUi* counter = staminaUi.Get()) counter->Load(mode);

  // Classic borrows the hard-mode normal and prompt panels, but only while its lives are in use;
  // otherwise classicPanel alone is shown for it.
  const bool classicLives = mode == GameMode::Classic && StaminaController::ModeUsesStamina(mode);
  // An object may sit in several panels: it shows when any of its panels does.
  const std::pair<const std::vector<engine::Handle<engine::GameObject>>*, bool> panels[] = {
      {&classicPanel, mode == GameMode::Classic},
      {&artPanel, mode == GameMode::Art},
      {&normalArtPanel, mode == GameMode::Art && !prompt},
      {&promptArtPanel, mode == GameMode::Art && prompt},
      {&hartPanel, mode == GameMode::Hard},
      {&normalHardPanel, (mode == GameMode::Hard || classicLives) && !prompt},
      {&promptHardPanel, (mode == GameMode::Hard || classicLives) && prompt}};
  // All hiding comes before any showing. With prompt false, an object in both artPanel and
  // promptArtPanel must stay visible; in a single pass the hidden promptArtPanel would switch it
  // off after artPanel had turned it on.
  for (const auto& [objects, shown] : panels) {
    if (!shown) ShowAll(*objects, false);
  }
  for (const auto& [objects, shown] : panels) {
    if (shown) ShowAll(*objects, true);
  }

  const StaminaInfo* record = StaminaController::RecordOf(mode);
  const StaminaConfigData* config = StaminaController::ConfigOf(mode);
  // A count above the maximum is full too, such as 6 of 5. Without a record or a config the mode
  // counts as not full, and the gem button stays.
  const bool full = record && config && record->Stamina() >= config->maxStamina;
  // Puts back what an earlier Show may have changed: the free refill branch further down swaps
  // these same objects the other way.
  Utils::SetActiveEx(ObjectOf(freeRefillButton.Get()), false);
  Utils::SetActiveEx(ObjectOf(freeRefillGemText.Get()), false);
  Utils::SetActiveEx(ObjectOf(buyGemButton.Get()), !full);
  Utils::SetActiveEx(fullNote.Get(), full);
  ShowAll(hideWhenHasFree, true);

  const int most = config ? config->maxStamina : 0;
  const bool energy = mode == GameMode::Art;
  SetText(titleAdsText, energy ? "Get 1 energy" : "Get 1 live");
  SetText(titleGemsText, WithCount(energy ? "Get {0} energy" : "Get {0} lives", most));
  if (ResourceController* resources = ResourceController::Instance()) {
    // Classic uses the look of the hard-mode lives; only Art has its own here.
    const RewardItemSpriteData::Icon& icon =
        resources->GetRewardSpriteData(energy ? ItemType::Stamina_Art : ItemType::Stamina_Hard).icon;
    for (const auto& image : {titleAdsIcon, titleGemsIcon}) {
      if (engine::Image* i = image.Get()) i->color = icon.fill;
    }
    for (const auto& mark : {titleAdsMark, titleGemsMark}) SetText(mark, icon.mark);
  }

  // The button handlers keep a handle instead of a plain pointer and test it before the call, so a
  // late press does not reach a destroyed popup.
  const engine::Handle<PopupBuyStamina> self(this);
  if (classicLives && prompt) {
    SaveController* save = SaveController::Instance();
    // The free refill needs a classic prompt and an unset saved flag. It then takes the gem
    // button's place, while the ad button is still loaded below.
    if (save && !save->GetSaveData().isRefilledHeartFreeFirstTime) {
      Utils::SetActiveEx(ObjectOf(buyGemButton.Get()), false);
      if (ShopBuyButton* free = freeRefillButton.Get()) {
        free->gameObject()->SetActive(true);
        free->Load(PriceInfo(PriceInfo::Currency::free, 1), [self](PriceInfo price) {
          if (self) self->OnBuyWithFree(price);
        });
      }
      SetText(freeRefillGemText, WithCount("<b>{0} lives free, once!</b>", most));
      Utils::SetActiveEx(ObjectOf(freeRefillGemText.Get()), true);
      ShowAll(hideWhenHasFree, false);
    }
  }
  if (ShopBuyButton* ads = buyAdsButton.Get()) {
    ads->Load(PriceInfo(PriceInfo::Currency::ads, 1), [self](PriceInfo price) {
      if (self) self->OnBuyWithAds(price);
    });
  }
  if (ShopBuyButton* gems = buyGemButton.Get()) {
    // Without a config the price is 0, but OnBuyWithGem returns on a missing config before it
    // takes anything.
    gems->Load(PriceInfo(PriceInfo::Currency::gem, config ? config->gemRecoveryFull : 0), [self](PriceInfo price) {
      if (self) self->OnBuyWithGem(price);
    });
  }
  BasePopup::Show();
}

// The frame is recorded as soon as a press passes, even if the purchase then fails. A gem press in
// frame 120 therefore blocks an ad press in frame 120, but not one in frame 121.
bool PopupBuyStamina::TakePress() {
  const int64_t frame = engine::Time::FrameCount();
  if (!IsShowing() || frame == lastBuyFrame_ || *waitingForAd_) return false;
  lastBuyFrame_ = frame;
  return true;
}

void PopupBuyStamina::OnBuyWithAds(PriceInfo price) {
  if (!TakePress()) return;
  *waitingForAd_ = true;
  const std::shared_ptr<bool> waiting = waitingForAd_;
  const engine::Handle<PopupBuyStamina> self(this);
  // The flag is cleared ahead of the early returns, so an ad that ends without a reward still lets
  // the next press through.
  AdHelper::ShowReward([waiting, self, price](bool rewarded) {
    *waiting = false;
    PopupBuyStamina* popup = self.Get();
    if (!popup || !rewarded) return;
    // Classic lives switched off meanwhile: the ad is watched, but there is nothing to add to.
    if (!StaminaController::ModeUsesStamina(popup->currentMode)) return;
    SaveController* save = SaveController::Instance();
    if (!save || !save->AddItem(StaminaType(popup->currentMode), 1)) return;
    popup->Granted(1, price);
  });
}

// The mode, the record, the config, the free room and the price are all checked before MinusItem
// takes gems.
void PopupBuyStamina::OnBuyWithGem(PriceInfo price) {
  if (!TakePress()) return;
  if (!StaminaController::ModeUsesStamina(currentMode)) return;
  const StaminaInfo* record = StaminaController::RecordOf(currentMode);
  const StaminaConfigData* config = StaminaController::ConfigOf(currentMode);
  SaveController* save = SaveController::Instance();
  if (!record || !config || !save) return;
  // A refill fills up to the most the mode holds and never past it; a full record buys nothing.
  const int added = config->maxStamina - record->Stamina();
  // With a maximum of 5 and 2 left, added is 3; at 5 or more it is 0 or less. The record may have
  // filled since the popup was drawn, so the popup is drawn again.
  if (added <= 0) {
    // The callback is passed by value, so Show receives a copy made before it overwrites the
    // field.
    Show(currentMode, isPrompt, onBuySuccessCallback);
    return;
  }
  // A config that gives no positive price must not turn the refill into a gift.
  if (price.price <= 0) {
    engine::Log::Warning(std::string(LogPrefix) + "refused a gem price of " + std::to_string(price.price));
    return;
  }
  // A refused withdrawal is treated as too few gems. This popup stays open under the prompt, and
  // nothing is added.
  if (!save->MinusItem(ItemType::Gem, price.price)) {
    TopCanvas* top = TopCanvas::Instance();
    if (auto* gems = top ? TopCanvas::As<PopupPromptGem>(top->popupPromptGem.Get()) : nullptr) gems->Show();
    return;
  }
  if (!save->AddItem(StaminaType(currentMode), added)) return;
  Granted(added, price);
}

void PopupBuyStamina::OnBuyWithFree(PriceInfo price) {
  if (!TakePress()) return;
  SaveController* save = SaveController::Instance();
  const StaminaConfigData* config = StaminaController::ConfigOf(GameMode::Classic);
  // Show checked the mode and the flag when it loaded the button, but both may have changed by the
  // time of the press, so they are tested again here.
  if (currentMode != GameMode::Classic || !StaminaController::ModeUsesStamina(currentMode) || !save || !config) return;
  SaveData& data = save->GetSaveData();
  if (data.isRefilledHeartFreeFirstTime) return;
  // The flag goes first, so the record AddItem writes already has the refill spent.
  data.isRefilledHeartFreeFirstTime = true;
  // If the grant is refused the flag goes back, so the free refill can still be claimed later.
  if (!save->AddItem(ItemType::Stamina_Classic, config->maxStamina)) {
    data.isRefilledHeartFreeFirstTime = false;
    return;
  }
  Granted(config->maxStamina, price);
}

void PopupBuyStamina::Granted(int amount, const PriceInfo& price) {
  // The mode is copied first: OnBuySuccess may run a continuation that shows this popup for
  // another mode, and the reward and the event must name the mode that was paid for.
  const GameMode mode = currentMode;
  OnBuySuccess();
  TopCanvas* top = TopCanvas::Instance();
  if (auto* reveal = top ? TopCanvas::As<PopupReceiveReward>(top->popupReceiveReward.Get()) : nullptr) {
    reveal->Show(RewardItemData{StaminaType(mode), amount, std::nullopt}, nullptr);
  }
  // The free refill still gets its reward popup, but it is not logged as a purchase.
  if (price.currency == PriceInfo::Currency::free) return;
  AnalyticsManager::LogEvent(GameConstant::TrackingKey::get_stamina,
                             {{std::string(GameConstant::TrackingKey::level_mode), AnalyticsManager::ModeName(mode)},
                              {std::string(GameConstant::TrackingKey::currency),
                               std::string(PriceInfo::CurrencyName(price.currency))}});
}

void PopupBuyStamina::OnBuySuccess() {
  if (isPrompt) {
    // The continuation may open this popup again; it runs from its own copy.
    const std::function<void()> callback = onBuySuccessCallback;
    Hide();
    if (callback) callback();
    return;
  }
  // A full Show instead of a new count alone, because the purchase can change which controls
  // belong on screen: a refill from 2 to 5 of 5 swaps the gem button for the full note.
  Show(currentMode, false, onBuySuccessCallback);
  if (StaminaUi* counter = staminaUi.Get()) counter->ForceUpdate();
  if (engine::Transform* holder = staminaHolder.Get()) {
    holder->SetLocalScale({0, 0, 1});
    // Stops the pop of an earlier purchase, so that two tweens never drive the same scale. The new
    // one grows from zero to 1, and OutBack overshoots slightly before it settles.
    holderTween_.Kill();
    holderTween_ = engine::Tweens::DoScale(holder, 1.0f, HolderPopSeconds)
                       .SetEase(engine::Ease::OutBack)
                       .SetUpdate(true)
                       .SetLink(holder->gameObject());
  }
}

}  // namespace game
