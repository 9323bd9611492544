#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/board/Plate.h"
#include "game/obstacles/MaskMoveDirection.h"

namespace game {

class DashedLine;

// A plate a saw will cut. It carries its two pieces, cut when the level was built, as inert children
// that draw nothing; the cut swaps the whole plate for them, and an undo swaps it back.
class SlicePlate : public Plate {
 public:
  engine::Handle<engine::GameObject> layerHolder;  // the pieces go here when cut
  engine::Handle<engine::GameObject> startPoint, endPoint;  // the ends of the cut line
  std::vector<engine::Handle<Plate>> splitSplates;  // exactly two
  engine::Handle<DashedLine> line;
  engine::Handle<engine::GameObject> cutMask;
  float cutMaskOffset = 0.1f;
  MaskMoveDirection maskMoveDirection = MaskMoveDirection::Up;
  engine::Vec3 maskOriginPos;

  // Called after every cut, in the order added.
  void AddSawCompleteListener(std::function<void(SlicePlate&)> listener);

  void Init();
  void OnCut();
  void OnUndo();
  // The plate and both pieces.
  void SetLayer(int newLayer) override;
  void UpdateLine();

 protected:
  void Start() override;

 private:
  void HidePieces();
  static void WakeFans(Plate& piece);
  std::vector<std::function<void(SlicePlate&)>> onSawComplete_;
};

}  // namespace game
