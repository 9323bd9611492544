/*
 * Finds the main camera and converts between world units and screen pixels. All cameras share one
 * screen size; PixelsPerUnit relates it to orthographicSize. The conversions put the camera's
 * position at the screen's centre and flip y, because the world runs up and the screen down.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
Vec2 g_screen{1080, 1920};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Kept as the fallback while the search for the tag goes on.
    if (!first) first = c;
  }
  return first;
}

void Camera::SetScreenSize(Vec2 pixels) {
  // Ignoring empty sizes keeps aspect from dividing by zero.
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}

Vec2 Camera::ScreenSize() { return g_screen; }

float Camera::aspect() const { return g_screen.x / g_screen.y; }

Vec2 Camera::ViewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

float Camera::PixelsPerUnit() const { return g_screen.y / (2 * orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 centre = transform()->position();
  const float ppu = PixelsPerUnit();
  // On a 1080 x 1920 screen with orthographicSize 5 there are 192 pixels per unit, so the bottom
  // right corner lies 2.8125 right of the centre and 5 below it.
  return {centre.x + (screen.x - g_screen.x * 0.5f) / ppu, centre.y - (screen.y - g_screen.y * 0.5f) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 centre = transform()->position();
  const float ppu = PixelsPerUnit();
  return {g_screen.x * 0.5f + (world.x - centre.x) * ppu, g_screen.y * 0.5f - (world.y - centre.y) * ppu};
}

}  // namespace engine
