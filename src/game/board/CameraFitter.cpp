#include "game/board/CameraFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "game/board/ScreenCaptureScript.h"

namespace game {

void CameraFitter::Start() { StartCoroutine(FitNextFrame()); }

engine::Routine CameraFitter::FitNextFrame() {
  // The canvas lays its bars out in its first frame.
  co_await engine::NextFrame();
  CheckCam();
}

engine::Vec2 CameraFitter::HolderHeights() const {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  // Screen pixels, y down.
  float bandTop = 0;
  float bandBottom = screen.y;
  const engine::RectTransform* upper = topInGameHolder.Get();
  const engine::RectTransform* lower = bottomInGameHolder.Get();
  const engine::Canvas* canvas = upper ? engine::Canvas::Of(*upper->gameObject()) : nullptr;
  if (upper && lower && canvas) {
    // A holder stands where its pivot is, as any placed object does.
    const auto pivotOf = [](const engine::RectTransform& rect) {
      const engine::Rect r = rect.WorldRect();
      return r.min + engine::Vec2::Scale(r.Size(), rect.pivot);
    };
    bandTop = canvas->ToScreen(pivotOf(*upper)).y;
    bandBottom = canvas->ToScreen(pivotOf(*lower)).y;
  }
  const float top = camera->ScreenToWorldPoint({screen.x / 2, bandTop}).y;
  const float bottom = camera->ScreenToWorldPoint({screen.x / 2, bandBottom}).y;
  return {top, bottom};
}

void CameraFitter::Centre() {
  const auto* capture = GetComponent<ScreenCaptureScript>();
  const engine::Vec2 holders = HolderHeights();
  engine::Vec3 at = transform()->position();
  at.y -= (holders.x + holders.y) / 2;
  at.y += (capture->LowerY() + capture->UpperY()) / 2;
  transform()->SetPosition(at);
}

void CameraFitter::CheckCam() {
  engine::Camera* camera = engine::Camera::main();
  const auto* capture = GetComponent<ScreenCaptureScript>();
  if (!camera || !capture) {
    engine::Log::Warning("[CameraFitter] needs the main camera and the capture markers on its object");
    return;
  }
  Centre();

  const engine::Vec2 holders = HolderHeights();
  const float upper = capture->UpperY();
  const float lower = capture->LowerY();
  const float topOverflow = upper > holders.x ? upper - holders.x : 0;
  const float bottomOverflow = lower < holders.y ? holders.y - lower : 0;
  const float overflow = std::max(topOverflow, bottomOverflow);
  // The free area is a fixed share of the view's height, so zooming out by the ratio of the board's
  // height to the area's makes the board fill it exactly rather than leave a band of its overflow.
  const float band = holders.x - holders.y;
  if (overflow > 0 && band > 0) camera->orthographicSize *= (upper - lower) / band;

  Centre();

  if (spriteRenderer) {
    const float width = spriteRenderer->size.x * spriteRenderer->transform()->lossyScale().x;
    const float least = (width + startOffset * width) / 2 / camera->aspect();
    camera->orthographicSize = std::max(camera->orthographicSize, least);
  }
  CoverView(*camera);
}

void CameraFitter::CoverView(const engine::Camera& camera) {
  engine::SpriteRenderer* cover = backdrop.Get();
  if (!cover) return;
  // A little over the view, so no edge shows however the window's sides round.
  const engine::Vec2 view = camera.ViewSize() * BackdropOverscan;
  const engine::Vec3 scale = cover->transform()->lossyScale();
  cover->size = {scale.x != 0 ? view.x / scale.x : view.x, scale.y != 0 ? view.y / scale.y : view.y};
  const engine::Vec3 at = camera.transform()->position();
  const engine::Vec3 was = cover->transform()->position();
  cover->transform()->SetPosition({at.x, at.y, was.z});
}

}  // namespace game
