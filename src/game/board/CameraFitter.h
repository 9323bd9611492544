#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class RectTransform;
}

namespace game {

// Frames the board: the level camera (the fitter's object) moves so that the board area between
// the capture markers sits in the middle of the free screen area between the interface bars, zooms
// out until the area just fits when it does not, and never shows less than the reference sprite's
// width. The backdrop is then stretched over the whole view, whatever the screen's shape.
class CameraFitter : public engine::Component {
 public:
  static constexpr float BackdropOverscan = 1.1f;

  engine::Handle<engine::SpriteRenderer> spriteRenderer;  // the width that always shows, with its margin
  engine::Handle<engine::SpriteRenderer> backdrop;        // covers the view once fitted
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
  void CoverView(const engine::Camera& camera);
};

}  // namespace game
