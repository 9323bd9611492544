/*
 * Applies regeneration to the saved stamina records of three modes through one gated step. Update
 * passes at most one call on to Step, which pairs each mode's record with its configured rules,
 * lets the record advance itself and writes the save once if any of them differs afterwards. The
 * records are pointers into the live save data, so a step changes that data in place.
 */
#include "game/economy/StaminaController.h"

#include <string>

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveController.h"
#include "game/economy/StaminaConfigData.h"
#include "game/economy/StaminaInfo.h"

namespace game {

bool StaminaController::ModeUsesStamina(GameMode mode) {
  if (mode == GameMode::Art || mode == GameMode::Hard) return true;
  if (mode != GameMode::Classic) return false;
  const GameConfigController* config = GameConfigController::Instance();
  return config && config->useStaminaClassicMode;
}

StaminaInfo* StaminaController::RecordOf(GameMode mode) {
  SaveController* save = SaveController::Instance();
  if (!save) return nullptr;
  SaveData& data = save->GetSaveData();
  std::optional<StaminaInfo>* record = nullptr;
  switch (mode) {
    case GameMode::Art: record = &data.artModeStaminaInfo; break;
    case GameMode::Hard: record = &data.hardModeStaminaInfo; break;
    case GameMode::Classic: record = &data.classicModeStaminaInfo; break;
    case GameMode::None: return nullptr;
  }
  // A mode whose optional is empty gives null just like a missing save controller, so callers need
  // only one test.
  return record && *record ? &**record : nullptr;
}

const StaminaConfigData* StaminaController::ConfigOf(GameMode mode) {
  const GameConfigController* config = GameConfigController::Instance();
  if (!config) return nullptr;
  switch (mode) {
    case GameMode::Art: return &config->staminaArtModeConfig;
    case GameMode::Hard: return &config->staminaHardModeConfig;
    case GameMode::Classic: return &config->staminaClassicModeConfig;
    case GameMode::None: break;
  }
  return nullptr;
}

void StaminaController::Update() {
  if (IsDuplicate()) return;
  const double now = engine::Time::UnscaledTime();
  // The gate restarts from now and does not make up missed seconds: after a stall from 10.0 to
  // 14.5 one step runs, and the next waits until the clock is past 15.5.
  if (now - lastUpdateTime <= StepSeconds) return;
  lastUpdateTime = now;
  Step();
}

bool StaminaController::Step() {
  bool changed = false;
  constexpr GameMode modes[] = {GameMode::Art, GameMode::Hard, GameMode::Classic};
  for (size_t i = 0; i < std::size(modes); ++i) {
    StaminaInfo* record = RecordOf(modes[i]);
    const StaminaConfigData* config = ConfigOf(modes[i]);
    if (!record || !config) continue;
    if (!config->CanRegenerate()) {
      // warned_ is indexed by position in modes, so a mode added there needs a longer array.
      if (!warned_[i]) {
        warned_[i] = true;
        engine::Log::Warning(std::string(LogPrefix) + "mode " + std::to_string(static_cast<int>(modes[i])) +
                             " has " + std::to_string(config->maxStamina) + " points at most and " +
                             std::to_string(config->recoveryTime) + " s per point; nothing regenerates");
      }
      continue;
    }
    // ReCaculateStamina returns nothing, so a copy is compared; a timer that starts or moves
    // counts as a change too.
    const StaminaInfo before = *record;
    record->ReCaculateStamina(*config);
    if (!(*record == before)) changed = true;
  }
  // Every change of lives is on the disk at once, so ending the game cannot undo a point or a timer.
  if (changed) {
    if (SaveController* save = SaveController::Instance()) save->Save();
  }
  return changed;
}

}  // namespace game
