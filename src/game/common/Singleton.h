#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

// Base of a manager component reached through T::Instance() (T is the deriving type). The first
// object of the type registers itself as it is added, so the code that builds a scene reaches it
// before it wakes; any later one destroys its own scene object when it wakes.
//
// A manager that overrides Awake must call Singleton<T>::Awake() first and leave its own set-up out
// when IsDuplicate() is true: that object is already on its way out.
template <class T>
class Singleton : public engine::Component {
 public:
  // Set by the scene's template builder, before Awake: keep the registered object across scene loads.
  bool dontDestroyOnLoad = false;

  // Never searches and never creates: before the instance is added, and after it is destroyed, this
  // is null.
  static T* Instance() { return m_Instance.Get(); }

 protected:
  void OnAttach() override {
    if (!m_Instance) m_Instance = static_cast<T*>(this);
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (m_Instance && m_Instance.Get() != self) {
      isDuplicate_ = true;
      engine::Object::Destroy(gameObject());
      return;
    }
    m_Instance = self;
    if (dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(gameObject());
  }

  // True once Awake found another instance already registered.
  bool IsDuplicate() const { return isDuplicate_; }

 private:
  // A handle, so a destroyed instance reads as absent and the next one of the type can register.
  static inline engine::Handle<T> m_Instance;
  bool isDuplicate_ = false;
};

}  // namespace game
