#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quarn::Common {

// Small scene helpers that tolerate missing objects, as most callers hand in optional references.
class Utils {
 public:
  // Changes the active state only when the object is there and the state differs, so no needless
  // OnEnable/OnDisable runs.
  static void SetActiveEx(engine::GameObject* object, bool active);
  static void SetZPosition(engine::Transform* transform, float z);
};

}  // namespace Quarn::Common
