/*
 * Passes board events on to callbacks kept in static members, testing each first because calling
 * an empty std::function throws.
 */
#include "game/board/BoardFeedback.h"

#include "engine/core/GameObject.h"

namespace game {

void BoardFeedback::PlaySound(std::string_view name) {
  if (playSound) playSound(name);
}

void BoardFeedback::PlayHitSound() {
  if (playHitSound) playHitSound();
}

void BoardFeedback::PlayEffect(engine::GameObject* effect) {
  if (effect && playEffect) playEffect(*effect);
}

void BoardFeedback::StoreBackground(const std::string& bgId) {
  if (storeBackground) storeBackground(bgId);
}

void BoardFeedback::HapticPop() {
  if (hapticPop) hapticPop();
}

// The hooks are static and outlast whatever they capture, so clear them before those objects go. A
// new hook needs its line here.
void BoardFeedback::Reset() {
  playSound = nullptr;
  playHitSound = nullptr;
  playEffect = nullptr;
  storeBackground = nullptr;
  hapticPop = nullptr;
  playCollectWoodSound = nullptr;
}

void BoardFeedback::PlayCollectWoodSound() {
  if (playCollectWoodSound) playCollectWoodSound();
}

}  // namespace game
