#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/routine/Routine.h"
#include "game/obstacles/ControlEdgePoint.h"

namespace game {

class DashedLine;
class SawObstacle;
class SliceMaskHelper;

// The design form of a saw on a plate: the two ends of the cut line and the blade's placeholder,
// whose pose is the saw's pose. The level generator turns it into a running saw and cuts the plate's
// two pieces with it.
class SliceHelper : public engine::Component {
 public:
  enum class SliceResult { NotYet, Cut, Failed };

  engine::Handle<SliceMaskHelper> sliceMaskHelper;
  engine::Handle<engine::GameObject> sawDesign;
  engine::Handle<engine::GameObject> targetSlice;  // the object to cut
  // At least two; after a cut each piece holds the one on the side it does not cover.
  std::vector<engine::Handle<engine::GameObject>> masks;
  std::array<engine::Handle<ControlEdgePoint>, 2> controlEdgePoints;
  engine::Handle<DashedLine> line;  // drawn between the two target points while designing
  engine::Handle<SawObstacle> createSaw;

  // How the last Slice ended, and why when it failed.
  SliceResult sliceResult = SliceResult::NotYet;
  std::string sliceError;

  // Cuts the target's collider along the line, extended a little past both ends, into exactly two
  // pieces: their outlines go into `childs` in order and each piece's mask goes under its object.
  // A cut that separates nothing or makes more than two pieces changes nothing and fails.
  engine::Routine Slice(std::vector<engine::Handle<engine::PolygonCollider2D>> childs);

 protected:
  void Update() override;

 private:
  void Fail(std::string why);
};

}  // namespace game
