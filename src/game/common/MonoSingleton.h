#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

namespace Quarn::Common {

// A self-creating one-per-type component base. T derives from MonoSingleton<T> and names itself
// with `static constexpr const char* TypeName`, used in messages and as the name of the object
// CreateInstance makes (compiler type names are mangled, so they are no use here).
//
// A derived type puts its set-up in Init(). One that overrides Awake, OnDestroy or
// OnApplicationQuit must call the base version first; after Awake, IsDuplicate() tells it that
// its object is being destroyed.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // Set by the scene's template builder, before Awake: keep the registered object across scene loads.
  bool _dontDestroyOnLoad = false;

  // The registered instance; when there is none, the first of the type in the loaded scenes. Never
  // creates one.
  static T* Instance() {
    if (T* instance = _instance.Get()) return instance;
    std::lock_guard<std::mutex> lock(lockObject);
    const std::vector<T*> found = engine::SceneManager::FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = found.front();
      if (found.size() > 1) {
        engine::Log::Error(std::string("[MonoSingleton] Something went really wrong - there should never be more than 1 ") +
                           T::TypeName + "!");
      }
    } else {
      engine::Log::Error(std::string("[MonoSingleton] You are trying to get not created instance of ") + T::TypeName);
    }
    return _instance.Get();
  }

  static bool HasInstance() { return static_cast<bool>(_instance); }

  // Registers the first object of the type in the loaded scenes, or makes a new scene object named
  // after the type when there is none.
  static T* CreateInstance(bool dontDestroyOnLoad) {
    if (T* instance = _instance.Get()) return instance;
    std::lock_guard<std::mutex> lock(lockObject);
    const std::vector<T*> found = engine::SceneManager::FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = found.front();
      engine::Log::Error(std::string("[MonoSingleton]: You trying to create instance of ") + T::TypeName +
                         ", but it is already existing!");
      if (found.size() > 1) {
        engine::Log::Error(std::string("[MonoSingleton]: Something went really wrong - there should never be more than 1 ") +
                           T::TypeName + "!");
      }
    } else {
      engine::GameObject* object = engine::GameObject::Create(T::TypeName);
      _instance = object->AddComponent<T>();
      if (dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(object);
    }
    return _instance.Get();
  }

 protected:
  // Called once, when this instance registers itself.
  virtual void Init() {}

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      _instance = self;
    } else if (_instance.Get() != self) {
      isDuplicate_ = true;
      engine::Object::Destroy(gameObject());
      return;
    }
    if (_dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(gameObject());
    Init();
  }

  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
  }

  void OnApplicationQuit() override { _instance = nullptr; }

  bool IsDuplicate() const { return isDuplicate_; }

  // Guards the search-and-create steps; everything else runs on the main thread unguarded.
  static inline std::mutex lockObject;

 private:
  static inline engine::Handle<T> _instance;
  bool isDuplicate_ = false;
};

}  // namespace Quarn::Common
