#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Update(float, float) {}
size_t TweenManager::ActiveCount() { return 0; }
void TweenManager::KillAll() {}
void TweenManager::Reset() {}

}  // namespace engine
