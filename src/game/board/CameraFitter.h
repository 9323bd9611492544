#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace game {

// Frames the board: the level camera (the fitter's object) moves so that the board area between
// the capture markers sits in the middle of the free screen area between the interface bars, zooms
// out when the area does not fit, and never shows less than the background's width.
class CameraFitter : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> spriteRenderer;  // the background
  float startOffset = 0.05f;  // the share of the background's width kept as margin
  // The level screen's in-game holders, which mark the free area's top and bottom edges; the level
  // screen hands them over when it wakes. Without them the whole screen is free.
  engine::Handle<engine::RectTransform> topInGameHolder;
  engine::Handle<engine::RectTransform> bottomInGameHolder;

  // Fits again, at once.
  void CheckCam();

 protected:
  void Start() override;

 private:
  engine::Routine FitNextFrame();
  // World heights of the free area's top and bottom edges, as the camera sees them now.
  engine::Vec2 HolderHeights() const;
  void Centre();
};

}  // namespace game
