/*
 * Draws a mode's stamina as a count and a countdown. Load picks the mode and its icon, and
 * UpdateTime looks up the record and config afresh on every refresh, so changes made elsewhere
 * show up without a notification. Refreshes come from Load, OnEnable and a timed check in Update.
 * This is display only: reaching zero grants nothing here.
 */
#include "game/ui/StaminaUi.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/economy/DateTimeHelper.h"
#include "game/economy/ResourceController.h"
#include "game/economy/StaminaConfigData.h"
#include "game/economy/StaminaController.h"
#include "game/economy/StaminaInfo.h"
#include "game/ui/PopupBuyStamina.h"
#include "game/ui/TopCanvas.h"

namespace game {

std::string StaminaUi::TimeLabel(engine::TimeSpan span) {
  // Whole seconds, rounded down: 59.9 seconds read "0:59", 3599 read "59:59" and 3661 read
  // "1:01:01".
  const long long seconds = span.ticks <= 0 ? 0 : span.ticks / engine::TimeSpan::TicksPerSecond;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  }
  return text;
}

void StaminaUi::Awake() {
  if (engine::Button* add = addButton.Get()) add->onClick.AddListener([this] { OnClickAddButton(); });
}

void StaminaUi::OnEnable() {
  // The texts may be old after a hidden spell, so they are redrawn now and the interval starts
  // over.
  lastUpdateTime = engine::Time::TimeSinceStartup();
  UpdateTime();
}

void StaminaUi::Update() {
  const double now = engine::Time::TimeSinceStartup();
  if (now - lastUpdateTime <= RefreshSeconds) return;
  // Set to now rather than moved on by one interval, so a long stall costs one refresh and not a
  // burst.
  lastUpdateTime = now;
  UpdateTime();
}

void StaminaUi::Load(GameMode gameMode) {
  mode = gameMode;
  loaded = StaminaController::ModeUsesStamina(mode);
  // A mode without stamina leaves the previous icon and texts in place; ShowFor hides the object
  // in that case.
  if (!loaded) return;
  // Classic lives wear the hard mode's heart.
  const ItemType look = mode == GameMode::Art ? ItemType::Stamina_Art : ItemType::Stamina_Hard;
  if (ResourceController* resources = ResourceController::Instance()) {
    const RewardItemSpriteData::Icon& icon = resources->GetRewardSpriteData(look).icon;
    if (engine::Image* image = iconImg.Get()) image->color = icon.fill;
    if (engine::Text* mark = iconMark.Get()) mark->text = icon.mark;
  }
  UpdateTime();
}

void StaminaUi::ShowFor(GameMode gameMode) {
  Load(gameMode);
  // Activation comes after Load, so the counter already has the new mode's texts when it appears.
  Quarn::Common::Utils::SetActiveEx(gameObject(), loaded);
}

void StaminaUi::UpdateTime() {
  if (!loaded) return;
  const StaminaInfo* record = StaminaController::RecordOf(mode);
  const StaminaConfigData* config = StaminaController::ConfigOf(mode);
  if (!record || !config) return;
  const int held = record->Stamina();
  const int most = config->maxStamina;
  if (engine::Text* current = currentText.Get()) current->text = std::to_string(held) + "/" + std::to_string(most);
  engine::Text* time = timeText.Get();
  if (!time) return;
  // Holding more than the maximum counts as full: 7 of 5 shows "7/5" with no countdown.
  const bool waiting = held < most;
  Quarn::Common::Utils::SetActiveEx(time->gameObject(), waiting);
  if (engine::Text* current = currentText.Get()) {
    if (engine::RectTransform* rect = current->rectTransform()) {
      rect->anchoredPosition.y = waiting ? countOffsetWithTime : 0;
    }
  }
  if (!waiting) return;
  DateTimeHelper* clock = DateTimeHelper::Instance();
  // No timer yet (the driver starts it on its next step) reads as nothing left.
  const engine::TimeSpan left = clock && record->timeToRegainStamina != StaminaInfo::zeroTime
                                    ? record->timeToRegainStamina - clock->GetTimeNow()
                                    : engine::TimeSpan{};
  // An end time already past gives a negative span, which TimeLabel turns into "0:00".
  time->text = TimeLabel(left);
}

void StaminaUi::OnClickAddButton() {
  // Tests the mode itself rather than loaded, so the answer does not depend on Load having run.
  if (!StaminaController::ModeUsesStamina(mode)) return;
  TopCanvas* top = TopCanvas::Instance();
  if (auto* shop = top ? TopCanvas::As<PopupBuyStamina>(top->popupBuyStamina()) : nullptr) shop->Show(mode, false, nullptr);
}

}  // namespace game
