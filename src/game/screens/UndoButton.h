#pragma once
#include <cstdint>

#include "game/screens/BoosterButton.h"

namespace game {

// Takes the board's last move back. Pressable exactly while there is a step to take back; a press
// that takes one costs one undo from the stock, and one that takes none costs nothing.
class UndoButton : public BoosterButton {
 public:
  // Developer mode undoes without end and without touching the player's saved stock.
  static constexpr int TestModeStock = 99999999;
  static constexpr const char* NoneLeftText = "No undo left";

  engine::Handle<engine::Text> numAddRvText;  // the size of an undo pack

  UndoButton() { boosterType = BoosterType::Undo; }

  void OnClick() override;
  void UseBooster() override;
  void OnUndoOrRecord(int count);

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnEmpty() override;
  int Remain() const override;

 private:
  // Two presses in one frame take one step back.
  int64_t lastClickFrame_ = -1;
  bool listening_ = false;
};

}  // namespace game
