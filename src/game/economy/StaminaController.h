#pragma once
#include <array>

#include "game/common/GameMode.h"
#include "game/common/Singleton.h"

namespace game {

struct StaminaConfigData;
struct StaminaInfo;

// Brings lives and energy back on the game clock: about once a second of real time it runs one
// regeneration step on the art, hard and classic records, whatever mode is played, and saves a record
// the step changed at once.
class StaminaController : public Singleton<StaminaController> {
 public:
  static constexpr double StepSeconds = 1;
  static constexpr const char* LogPrefix = "[StaminaController] ";

  // Unscaled time of the last step.
  double lastUpdateTime = 0;

  // Whether playing `mode` costs lives or energy: art and hard always, classic only while classic
  // lives are switched on.
  static bool ModeUsesStamina(GameMode mode);
  // The save record's lives of `mode`; null without a save controller or for a mode without one.
  static StaminaInfo* RecordOf(GameMode mode);
  // The rules in force for `mode`; null without a configuration or for a mode without them.
  static const StaminaConfigData* ConfigOf(GameMode mode);
  // One step on all three records now; true when any of them changed (and was saved).
  bool Step();

 protected:
  void Update() override;

 private:
  // Each mode whose rules cannot regenerate is reported once, not every second.
  std::array<bool, 3> warned_{};
};

}  // namespace game
