#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/util/Assert.h"

namespace engine {

// A weak reference to a scene object that reads as absent once the object is destroyed. Every
// reference kept across frames is one of these; raw pointers live for one call at most.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {  // NOLINT: implicit on purpose, like assigning a reference
    if (object) {
      life_ = static_cast<const Object*>(object)->life_;
      raw_ = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.expired() ? nullptr : raw_; }
  T* operator->() const { return Alive(); }
  T& operator*() const { return *Alive(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity, not liveness: two handles of one object stay equal after it dies.
  bool operator==(const Handle& other) const { return raw_ == other.raw_ && !life_.owner_before(other.life_) && !other.life_.owner_before(life_); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  // Reaching through a handle whose object is gone is a programming error, stopped here.
  T* Alive() const {
    T* object = Get();
    PD_ASSERT(object != nullptr);
    return object;
  }

  std::weak_ptr<Object*> life_;
  T* raw_ = nullptr;
};

}  // namespace engine
