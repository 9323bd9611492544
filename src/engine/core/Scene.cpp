/*
 * Keeps the loaded scenes, the ownership of their object trees and the work put off to the end of
 * the frame. One active scene is replaced on each load, while a second scene holds the objects
 * that survive loads. Moves in the tree detach the owning pointer from one list and push it onto
 * another, updating scene_ across the subtree when it gets a new home. LoadScene and QueueDestroy
 * only record requests; ProcessEndOfFrame carries out the destroys first and then the load.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct SceneState {
  std::vector<std::string> buildList;
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> survivors;
  std::string pendingLoad;
  bool hasPendingLoad = false;
  // Handles, so an object queued twice, or destroyed before its turn, simply reads as absent.
  std::vector<Handle<Object>> pendingDestroy;
};

SceneState& S() {
  static SceneState state;
  return state;
}

// The setter is passed in because scene_ is private to GameObject and its friends, and this free
// function is not one of them.
void SetSceneRecursive(GameObject& go, Scene* scene, const std::function<void(GameObject&, Scene*)>& set) {
  set(go, scene);
  for (const auto& child : go.children()) SetSceneRecursive(*child, scene, set);
}

}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

// The position in the build list, or -1 when the name is absent.
int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& list = S().buildList;
  const auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

// A second request in the same frame replaces the first, since only one name is kept.
bool SceneManager::LoadScene(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return false;
  }
  S().pendingLoad = name;
  S().hasPendingLoad = true;
  return true;
}

bool SceneManager::HasPendingLoad() { return S().hasPendingLoad; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return false;
  }
  // The old scene is still the active one while its objects get their last hooks. The survivors'
  // scene is not touched.
  if (S().active) {
    DestroyScene(*S().active);
    S().active.reset();
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->buildIndex_ = index;
  // Installed before the builder runs, so root objects it creates land in the new scene.
  S().active = std::move(scene);
  const auto it = S().builders.find(name);
  if (it == S().builders.end()) {
    Log::Warning("Scene '" + name + "' has no builder; it starts empty");
    return true;
  }
  // Like a scene read from disk: every object exists before any of them wakes.
  Lifecycle::BeginBatch();
  it->second();
  Lifecycle::EndBatch();
  return true;
}

// Makes an empty scene on demand, so objects can be created before any load.
Scene& SceneManager::GetActiveScene() {
  if (!S().active) {
    S().active = std::make_unique<Scene>();
    S().active->name_ = "Untitled";
  }
  return *S().active;
}

// Moves the whole tree that holds the object, because a scene owns only roots: passing a
// grandchild takes its root and all siblings along.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform()->root()->gameObject();
  if (root->scene_ == S().survivors.get() && S().survivors) return;
  if (!S().survivors) {
    S().survivors = std::make_unique<Scene>();
    S().survivors->name_ = "DontDestroyOnLoad";
  }
  AddRoot(Detach(*root), *S().survivors);
}

bool SceneManager::IsDontDestroyOnLoad(const GameObject* object) {
  return object && S().survivors && object->scene_ == S().survivors.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  if (S().active) out.push_back(S().active.get());
  if (S().survivors) out.push_back(S().survivors.get());
  return out;
}

void SceneManager::VisitObjects(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  for (Scene* scene : LoadedScenes()) {
    // Goes by index and reads the size each time, because a visitor may append roots and
    // reallocate the list. A false from the visitor ends the walk over both scenes.
    for (size_t i = 0; i < scene->roots_.size(); ++i) {
      if (!scene->roots_[i]->Visit(visit, includeInactive)) return;
    }
  }
}

void SceneManager::AddRoot(std::unique_ptr<GameObject> object, Scene& scene) {
  object->parent_ = nullptr;
  SetSceneRecursive(*object, &scene, [](GameObject& go, Scene* s) { go.scene_ = s; });
  scene.roots_.push_back(std::move(object));
}

std::vector<std::unique_ptr<GameObject>>& SceneManager::SiblingsOf(GameObject& object) {
  if (object.parent_) return object.parent_->children_;
  PD_ASSERT(object.scene_);
  return object.scene_->roots_;
}

// Passes ownership to the caller: dropping the result frees the subtree. scene_ keeps its old
// value until AddRoot or Reparent sets it.
std::unique_ptr<GameObject> SceneManager::Detach(GameObject& object) {
  auto& siblings = SiblingsOf(object);
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == &object) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      siblings.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  }
  PD_ASSERT(!"object missing from its parent's children");
  return nullptr;
}

// The object becomes the last child of newParent and takes over its scene, or the last root of its
// present scene when newParent is null. newParent must lie outside the object's own subtree, or
// the subtree would own itself.
void SceneManager::Reparent(GameObject& object, GameObject* newParent) {
  Scene* scene = object.scene_;
  std::unique_ptr<GameObject> owned = Detach(object);
  if (newParent) {
    owned->parent_ = newParent;
    SetSceneRecursive(*owned, newParent->scene_, [](GameObject& go, Scene* s) { go.scene_ = s; });
    newParent->children_.push_back(std::move(owned));
  } else {
    AddRoot(std::move(owned), *scene);
  }
}

int SceneManager::SiblingIndex(GameObject& object) {
  const auto& siblings = SiblingsOf(object);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &object) return static_cast<int>(i);
  }
  return -1;
}

// The index is the final position, counted after removal. Moving A to 2 in A, B, C, D gives B, C,
// A, D; an index of 9 is clamped to 3 and puts A at the end.
void SceneManager::SetSiblingIndex(GameObject& object, int index) {
  auto& siblings = SiblingsOf(object);
  const int from = SiblingIndex(object);
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to || from < 0) return;
  std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
}

// Only the mark is set now, and only on game objects; hooks and memory wait for ProcessEndOfFrame.
void SceneManager::QueueDestroy(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyMarked_ = true;
  S().pendingDestroy.emplace_back(object);
}

// Three roots allow 3 * 4 + 16 = 28 attempts, which leaves room for roots that hooks add during
// the teardown.
void SceneManager::DestroyScene(Scene& scene) {
  // Last first; the bound stops a root that refuses to go (one already being destroyed) from spinning.
  for (size_t guard = scene.roots_.size() * 4 + 16; !scene.roots_.empty() && guard > 0; --guard) {
    Object::DestroyImmediate(scene.roots_.back().get());
  }
}

void SceneManager::ProcessEndOfFrame() {
  // OnDestroy may destroy more; a few rounds settle it without letting a cycle spin forever.
  for (int round = 0; round < 16 && !S().pendingDestroy.empty(); ++round) {
    // Moved out so that hooks can queue more without disturbing this loop. If A's OnDestroy queues
    // B, B goes in the next round; whatever is left after sixteen rounds waits for the next call.
    auto list = std::move(S().pendingDestroy);
    S().pendingDestroy.clear();
    for (const auto& h : list) {
      if (Object* o = h.Get()) Object::DestroyImmediate(o);
    }
  }
  if (S().hasPendingLoad) {
    // Cleared before loading, so a request made by the new scene's builder stays pending until the
    // next end of frame.
    S().hasPendingLoad = false;
    LoadSceneNow(S().pendingLoad);
  }
}

// Scenes are torn down while the state still exists, since their hooks may call back into it. The
// build list and the builders are dropped too, and Lifecycle is reset last to clear whatever those
// hooks queued.
void SceneManager::Reset() {
  if (S().active) DestroyScene(*S().active);
  if (S().survivors) DestroyScene(*S().survivors);
  S() = SceneState{};
  Lifecycle::Reset();
}

}  // namespace engine
