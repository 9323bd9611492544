/*
 * Goes through the root canvases and draws each one's graphics in order, skipping those whose
 * canvas groups bring the alpha to zero.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void UiRenderer::Draw(Renderer2D& renderer) {
  Camera::SetScreenSize(renderer.TargetSize().AsVec2());
  for (const Canvas* canvas : Canvas::RootCanvases()) {
    // Has to come before the drawing, which reads the rectangles that layout sets.
    canvas->UpdateLayout();
    for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
      const float alpha = CanvasGroup::Effective(*graphic->gameObject()).alpha;
      if (alpha > 0) graphic->Draw(renderer, *canvas, alpha);
    }
  }
}

}  // namespace engine
