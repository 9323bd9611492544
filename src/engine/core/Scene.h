#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// One loaded scene: its name and its root objects in order.
class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class SceneManager;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// The loaded scenes: the active one and the scene of objects that survive scene loads. Scene
// contents come from builders registered by name (the content layer); the build list says which
// names may be loaded and in which order they count.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static int BuildIndexOf(const std::string& name);
  static void RegisterBuilder(const std::string& name, Builder builder);

  // The load happens at the end of this frame: the active scene's objects are destroyed, then the
  // builder fills a new scene. An unknown name is logged and refused.
  static bool LoadScene(const std::string& name);
  // Loads at once; used by the loop and by start-up code outside any frame.
  static bool LoadSceneNow(const std::string& name);
  static bool HasPendingLoad();

  static Scene& GetActiveScene();
  // Moves the object's root into the scene that outlives scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  static bool IsDontDestroyOnLoad(const GameObject* object);

  // Loaded scenes in search order: the active scene first, then the surviving one.
  static std::vector<Scene*> LoadedScenes();
  // Depth first over every loaded scene in order; stops when `visit` returns false.
  static void VisitObjects(const std::function<bool(GameObject&)>& visit, bool includeInactive);

  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

  // Runs the deferred destroys and then a pending scene load.
  static void ProcessEndOfFrame();
  // Destroys every object of every scene at once and forgets the build list; for tests and shutdown.
  static void Reset();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Object;
  friend class Lifecycle;

  static void AddRoot(std::unique_ptr<GameObject> object, Scene& scene);
  static void Reparent(GameObject& object, GameObject* newParent);
  static std::unique_ptr<GameObject> Detach(GameObject& object);
  static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
  static int SiblingIndex(GameObject& object);
  static void SetSiblingIndex(GameObject& object, int index);
  static void QueueDestroy(Object* object);
  static void DestroyScene(Scene& scene);
};

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  VisitObjects(
      [&](GameObject& go) {
        for (const auto& c : go.components()) {
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  VisitObjects(
      [&](GameObject& go) {
        for (const auto& c : go.components()) {
          if (auto* t = dynamic_cast<T*>(c.get())) {
            found = t;
            return false;
          }
        }
        return true;
      },
      includeInactive);
  return found;
}

}  // namespace engine
