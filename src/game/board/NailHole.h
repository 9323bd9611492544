#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/GetTriggering.h"

namespace game {

class Nail;

// A spot on the board a nail can sit in. Whether it is free is never stored: the sensor is asked.
class NailHole : public engine::Component {
 public:
  engine::Handle<engine::GameObject> lockObject;
  bool isLocked = false;  // a key-locked hole takes no nail
  engine::Handle<GetTriggering> getTriggering;

  // Unlocking also plays the unlock sound and the board's unlock effect here.
  void SetLock(bool locked);
  // The sensor does not tell nails from plates: both read as true when it finds anything.
  bool IsHasNailNow();
  bool IsCollideWithPlate();
  bool CanPlace();
  // Every nail sensed here takes this hole as its own.
  void UpdateCurrentNailHole();
  void MoveToNail(const Nail& nail);
  void ResetCollider();

 protected:
  void Start() override;

 private:
  bool SensesAnything();
};

}  // namespace game
