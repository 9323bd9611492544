#pragma once
#include "game/screens/BoosterButton.h"

namespace game {

// Takes the board's last move back. Pressable exactly while there is a step to take back; a press
// that takes one costs one undo from the stock, and one that takes none costs nothing.
class UndoButton : public BoosterButton {
 public:
  // Developer mode undoes without end and without touching the player's saved stock.
  static constexpr int TestModeStock = 99999999;

  engine::Handle<engine::Text> numAddRvText;  // the size of an undo pack

  UndoButton() { boosterType = BoosterType::Undo; }

  void UseBooster() override;
  void OnUndoOrRecord(int count);

 protected:
  void Start() override;
  void OnDestroy() override;
  int Remain() const override;
  // Shown when the configuration offers undo, and always in developer mode.
  bool CanUseInLevel() const override;

 private:
  bool listening_ = false;
};

}  // namespace game
