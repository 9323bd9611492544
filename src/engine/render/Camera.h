#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

// An orthographic view of the world. `orthographicSize` is half the visible height in world units;
// the width follows the target's aspect. Screen pixels run from the top left, y down.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.95f, 0.8f, 0.62f, 1};
  int depth = 0;  // larger draws later

  // The camera tagged "MainCamera" that is enabled and active, or the first enabled camera.
  static Camera* main();

  // The screen the camera maps to, in pixels; 1080 x 1920 until a display sets it.
  static void SetScreenSize(Vec2 pixels);
  static Vec2 ScreenSize();

  float aspect() const;
  Vec2 ViewSize() const;  // world units
  Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z of the camera's plane: 0
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Pixels per world unit.
  float PixelsPerUnit() const;
};

}  // namespace engine
