/*
 * Runs an endless coroutine that wakes after each delay and writes the position only if it has
 * drifted.
 */
#include "game/ui/FixedLocalPosition.h"

#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FixedLocalPosition::OnEnable() { StartCoroutine(Hold()); }

engine::Routine FixedLocalPosition::Hold() {
  for (;;) {
    co_await engine::Seconds(delayIter);
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
      const engine::Vec2 off = rect->anchoredPosition - localPosition.xy();
      // Compares squared lengths, so no root is needed: 1e-10 stands for a distance of 0.00001,
      // below which nothing is written.
      if (off.x * off.x + off.y * off.y >= 1e-10f) rect->anchoredPosition = localPosition.xy();
      continue;
    }
    engine::Transform* t = transform();
    const engine::Vec3 off = t->localPosition() - localPosition;
    if (off.x * off.x + off.y * off.y + off.z * off.z >= 1e-10f) t->SetLocalPosition(localPosition);
  }
}

}  // namespace game
