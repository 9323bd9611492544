#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Base of everything that lives in a scene. Each object carries a life token; handles watch the token
// and read as absent once the object is destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return instanceId_; }

  // Deferred: the object goes at the end of the frame, after every routine and callback of this frame.
  static void Destroy(Object* object);
  // Now: callbacks run and the memory is gone when this returns. Never call it on the object whose
  // method is running; use Destroy there.
  static void DestroyImmediate(Object* object);

 protected:
  friend class Lifecycle;
  // Called by the scene core when the object is really gone, before its memory is freed.
  void EndLife() { life_.reset(); }
  // Expires with the object, as its handles read absent.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<Object*> life_;
  uint64_t instanceId_;
};

}  // namespace engine
