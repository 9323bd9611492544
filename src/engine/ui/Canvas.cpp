/*
 * Converts between canvas units and screen pixels, and walks the object tree under a canvas for
 * layout and drawing. The conversions all rest on ScaleFactor, so they agree with one another.
 * Both tree walks visit a parent before its children and skip inactive branches whole.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (g->enabled()) out.push_back(g);
  }
  // Children follow their parent's own graphics, so a later entry in the list draws over an
  // earlier one.
  for (const auto& child : object.children()) CollectGraphics(*child, out);
}

void RunLayouts(const GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // A group must finish before the walk goes down, since its children's groups work from the sizes
  // it has just set.
  for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
    if (group->enabled()) group->ApplyLayout();
  }
  for (const auto& child : object.children()) RunLayouts(*child);
}

}  // namespace

float Canvas::ScaleFactor(Vec2 screen) const {
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  switch (match) {
    case Match::Width: return byWidth;
    case Match::Height: return byHeight;
    case Match::Fit: break;
  }
  // The smaller factor keeps the whole reference area on screen. On 1080 x 2400 the factors are 1
  // and 1.25, so the result is 1 and Size is 1080 x 2400, with 480 units of spare height.
  return std::min(byWidth, byHeight);
}

float Canvas::ScaleFactor() const { return ScaleFactor(Camera::ScreenSize()); }

Vec2 Canvas::Size() const { return Camera::ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ToScreen(Vec2 canvasPoint) const {
  const float scale = ScaleFactor();
  // The y axis flips here. On a 540 x 960 screen the scale is 0.5, so canvas point (100, 200)
  // becomes pixel (50, 860), and FromScreen turns that back into (100, 200).
  return {canvasPoint.x * scale, Camera::ScreenSize().y - canvasPoint.y * scale};
}

Vec2 Canvas::FromScreen(Vec2 screen) const {
  const float scale = ScaleFactor();
  return {screen.x / scale, (Camera::ScreenSize().y - screen.y) / scale};
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  CollectGraphics(*gameObject(), out);
  return out;
}

void Canvas::UpdateLayout() const { RunLayouts(*gameObject()); }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : SceneManager::FindObjectsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled()) continue;
    const GameObject* parent = c->gameObject()->parent();
    // Only the top canvas of a tree is listed; its walk already takes in the graphics below a
    // nested one.
    if (parent && parent->GetComponentInParent<Canvas>(true)) continue;
    roots.push_back(c);
  }
  // The stable sort keeps canvases of equal sortingOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

Canvas* Canvas::Of(const GameObject& object) {
  Canvas* top = nullptr;
  for (const GameObject* go = &object; go; go = go->parent()) {
    // The climb goes on after a match, so the highest canvas wins, not the nearest.
    if (Canvas* c = go->GetComponent<Canvas>()) top = c;
  }
  return top;
}

}  // namespace engine
