/*
 * Keeps a bounded history of board snapshots. Start gathers the recorders, then plate events keep
 * that list current; RecordAllObject turns the list into a step and Undo applies the newest one.
 * The tracked list and the stored steps are separate state, so a recorder can leave the first and
 * still appear in the second. Methods here that change the number of steps call Announce once the
 * stack is settled.
 */
#include "game/board/UndoController.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/board/Plate.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"

namespace game {

void UndoController::OnAttach() { instance_ = this; }

void UndoController::Awake() { instance_ = this; }

void UndoController::Start() {
  Init();
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnAddPlate,
                                        EventDelegate::Bind(this, &UndoController::OnAddPlate));
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnRemovePlate,
                                        EventDelegate::Bind(this, &UndoController::OnRemovePlate));
  subscribed_ = true;
}

void UndoController::OnDestroy() {
  // Destroyed before Start ran, there is nothing registered to remove. Binding the same pair again
  // works because delegates compare by method and receiver id.
  if (subscribed_) {
    EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnAddPlate,
                                             EventDelegate::Bind(this, &UndoController::OnAddPlate));
    EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnRemovePlate,
                                             EventDelegate::Bind(this, &UndoController::OnRemovePlate));
  }
  // A controller attached later may already have taken the slot, and it must keep it.
  if (instance_.Get() == this) instance_ = nullptr;
}

void UndoController::Init() {
  recordDataSceneObjects.clear();
  for (RecordDataSceneObject* recorder : engine::SceneManager::FindObjectsOfType<RecordDataSceneObject>(false)) {
    recordDataSceneObjects.emplace_back(recorder);
  }
  undoStacks.clear();
  // Only raises the limit; nothing here sets it back to the default.
  if (GameConfigController::isTestMode) maxUndo = TestModeMaxUndo;
  Announce();
}

void UndoController::RecordAllObject() {
  // With maxUndo 3 and three steps held, the oldest goes and the push below makes three again. The
  // empty check keeps pop_front off an empty deque when maxUndo is 0.
  if (!undoStacks.empty() && Count() >= maxUndo) undoStacks.pop_front();
  Snapshot snapshot;
  for (const auto& handle : recordDataSceneObjects) {
    RecordDataSceneObject* recorder = handle.Get();
    // Destroyed or inactive objects get no entry, so undoing this step applies nothing to them.
    if (!recorder || !recorder->gameObject()->activeInHierarchy()) continue;
    snapshot.push_back(recorder->Record());
  }
  undoStacks.push_back(std::move(snapshot));
  Announce();
}

bool UndoController::Undo() {
  if (undoStacks.empty()) return false;
  // Moved out before the pop destroys the slot; the loop then runs on a local copy that changes to
  // undoStacks cannot disturb.
  const Snapshot snapshot = std::move(undoStacks.back());
  undoStacks.pop_back();
  for (const RecordData& data : snapshot) data.Apply();
  Announce();
  return true;
}

void UndoController::Clear() {
  undoStacks.clear();
  Announce();
}

void UndoController::Forget(RecordDataSceneObject* recorder) {
  if (!recorder) return;
  std::erase(recordDataSceneObjects, engine::Handle<RecordDataSceneObject>(recorder));
  // Steps stay in the stack even if this empties them, so the count is unchanged and needs no
  // announcement.
  for (Snapshot& snapshot : undoStacks) {
    std::erase_if(snapshot, [recorder](const RecordData& data) { return data.sourceObject() == recorder; });
  }
}

void UndoController::OnAddPlate(Plate* plate) {
  RecordDataSceneObject* recorder = plate ? plate->GetComponent<RecordDataSceneObject>() : nullptr;
  if (!recorder) return;
  const engine::Handle<RecordDataSceneObject> handle(recorder);
  // A plate already found by Init may be announced too; a second entry would record it twice in
  // each step.
  if (std::find(recordDataSceneObjects.begin(), recordDataSceneObjects.end(), handle) == recordDataSceneObjects.end()) {
    recordDataSceneObjects.push_back(handle);
  }
}

// Unlike Forget, this leaves the stored steps alone, so an earlier step still holds the plate's
// record.
void UndoController::OnRemovePlate(Plate* plate) {
  RecordDataSceneObject* recorder = plate ? plate->GetComponent<RecordDataSceneObject>() : nullptr;
  if (recorder) std::erase(recordDataSceneObjects, engine::Handle<RecordDataSceneObject>(recorder));
}

void UndoController::Announce() {
  // Count() is boxed as an int, and a listener must take exactly that type or the dispatch skips
  // it.
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnUndoOrRecord, {std::any(Count())});
}

}  // namespace game
