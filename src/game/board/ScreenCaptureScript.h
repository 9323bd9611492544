#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Bounds the board area with two markers: the table's bottom (capture start) and its top (capture
// end). The camera fitter frames this area and the wood flight starts inside it.
class ScreenCaptureScript : public engine::Component {
 public:
  engine::Handle<engine::GameObject> captureStart;  // lower
  engine::Handle<engine::GameObject> captureEnd;    // upper

  float LowerY() const;
  float UpperY() const;
};

}  // namespace game
