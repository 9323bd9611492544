#pragma once

namespace game {

class Nail;

// What takes a nail off the board in place of lifting it, while it is armed (the remove-nail
// booster on the level screen). The board finds it in the scene when it starts.
class NailRemover {
 public:
  virtual ~NailRemover() = default;
  virtual bool IsSelecting() const = 0;
  // The nail tapped while armed; the board has checked that it may be picked.
  virtual void RemoveNail(Nail& nail) = 0;
};

}  // namespace game
