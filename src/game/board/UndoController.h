#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/RecordData.h"

namespace game {

class Plate;
class RecordDataSceneObject;

// The board's undo steps: a snapshot of every tracked recorder before each nail move, the newest put
// back by an undo. Only the last few moves can be taken back; "OnUndoOrRecord" tells how many.
class UndoController : public engine::Component {
 public:
  using Snapshot = std::vector<RecordData>;

  static constexpr int DefaultMaxUndo = 3;
  static constexpr int TestModeMaxUndo = 10000;

  // The board's controller, absent once it is destroyed.
  static UndoController* Instance() { return instance_.Get(); }

  int maxUndo = DefaultMaxUndo;
  std::deque<Snapshot> undoStacks;  // oldest first
  std::vector<engine::Handle<RecordDataSceneObject>> recordDataSceneObjects;

  // Tracks every recorder on an active object and forgets every step; a built level calls it again.
  void Init();
  // A step before a nail move: the oldest goes when the stack is full.
  void RecordAllObject();
  // Puts the newest step back; false, with nothing done, when there is none.
  bool Undo();
  int Count() const { return static_cast<int>(undoStacks.size()); }
  // Forgets every step: the board changed in a way no step could put back (a hole taken away).
  void Clear();
  // An object a booster took off the board for good: no step brings it back, and it is no longer taken.
  void Forget(RecordDataSceneObject* recorder);

  void OnAddPlate(Plate* plate);
  void OnRemovePlate(Plate* plate);

 protected:
  void OnAttach() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<UndoController> instance_;

  void Announce();
  bool subscribed_ = false;
};

}  // namespace game
