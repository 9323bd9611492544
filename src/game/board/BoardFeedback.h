#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// Where the board hands off sounds, effects and stored choices. The sound and particle controllers
// and the save record connect these when they exist; until then every call does nothing.
struct BoardFeedback {
  static constexpr std::string_view StartLevelSound = "START_LEVEL";
  // A nail lifted or put down.
  static constexpr std::string_view CollectEggSound = "COLLECT_EGG";

  // A sound by its name.
  static inline std::function<void(std::string_view)> playSound;
  // One of the plate hit sounds; the sound controller picks which and spaces them out.
  static inline std::function<void()> playHitSound;
  // A particle effect object, played where it stands.
  static inline std::function<void(engine::GameObject&)> playEffect;
  // The background the player equipped, into the save.
  static inline std::function<void(const std::string&)> storeBackground;
  // The short pop vibration; whoever connects it honours the player's vibration setting.
  static inline std::function<void()> hapticPop;
  // A plate left the board; the sound controller picks one of its collect-wood sounds.
  static inline std::function<void()> playCollectWoodSound;

  static void PlaySound(std::string_view name);
  static void PlayHitSound();
  // Nothing for an absent effect.
  static void PlayEffect(engine::GameObject* effect);
  static void StoreBackground(const std::string& bgId);
  static void HapticPop();
  static void PlayCollectWoodSound();

  // Disconnects every hook.
  static void Reset();
};

}  // namespace game
