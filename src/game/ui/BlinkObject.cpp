/*
 * Runs an endless coroutine that starts with target shown and reads delay anew at each turn, so a
 * changed delay counts from the next wait.
 */
#include "game/ui/BlinkObject.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "game/common/Utils.h"

namespace game {

void BlinkObject::Start() { StartCoroutine(Blink()); }

engine::Routine BlinkObject::Blink() {
  for (bool shown = true;; shown = !shown) {
    Quarn::Common::Utils::SetActiveEx(target.Get(), shown);
    co_await engine::Seconds(delay);
  }
}

}  // namespace game
