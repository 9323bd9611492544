/*
 * Hands out life tokens and instance ids, and sends each destroy request to the end-of-frame queue
 * or straight to the matching Lifecycle teardown.
 */
#include "engine/core/Object.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<Object*>(this)), instanceId_(g_nextInstanceId++) {}

Object::~Object() = default;

void Object::Destroy(Object* object) {
  if (!object) return;
  SceneManager::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  // The token is empty once EndLife has run, so a late second request stops here.
  if (!object || !object->life_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Lifecycle::DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
      return;
    }
    Lifecycle::DestroyComponentNow(*c);
  }
}

}  // namespace engine
