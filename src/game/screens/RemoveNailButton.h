#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/board/NailRemover.h"
#include "game/screens/BoosterButton.h"

namespace game {

class Nail;

// Arms the board: while selecting, the nails that may be taken pulse green and a tap on one takes it
// off the board (its screw drops, and the plates it held may fall). The stock is taken only then; a
// second press leaves the mode for nothing.
class RemoveNailButton : public BoosterButton, public NailRemover {
 public:
  bool isSelecting = false;
  // The sign on the level screen that the next tap on a nail removes it.
  engine::Handle<engine::GameObject> selectingObject;
  std::vector<engine::Handle<Nail>> allNails;

  RemoveNailButton() { boosterType = BoosterType::RemoveNail; }

  void OnClick() override;
  // Enters the mode, or leaves it when on.
  void UseBooster() override;
  void SetIsSelecting(bool selecting);

  bool IsSelecting() const override { return isSelecting; }
  void RemoveNail(Nail& nail) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The nails hinted now, to be put back to rest.
  std::vector<engine::Handle<Nail>> hinted_;
};

}  // namespace game
