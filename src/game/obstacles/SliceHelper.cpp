#include "game/obstacles/SliceHelper.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "engine/geometry/PolygonCut.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/util/Log.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/SliceMaskHelper.h"

namespace game {

namespace {
// How far the cut runs on past each end of the line, so a line ending on the outline cuts clean.
constexpr float CutOvershoot = 0.5f;
}  // namespace

void SliceHelper::Update() {
  DashedLine* drawn = line.Get();
  if (!drawn) return;
  const ControlEdgePoint* a = controlEdgePoints[0].Get();
  const ControlEdgePoint* b = controlEdgePoints[1].Get();
  if (!a || !b || !a->targetPoint || !b->targetPoint) return;
  engine::Transform* own = drawn->transform();
  drawn->SetPoints(own->InverseTransformPoint(a->targetPoint->transform()->position()),
                   own->InverseTransformPoint(b->targetPoint->transform()->position()));
}

void SliceHelper::Fail(std::string why) {
  sliceResult = SliceResult::Failed;
  sliceError = std::move(why);
}

engine::Routine SliceHelper::Slice(std::vector<engine::Handle<engine::PolygonCollider2D>> childs) {
  sliceResult = SliceResult::NotYet;
  sliceError.clear();
  engine::GameObject* target = targetSlice.Get();
  auto* collider = target ? target->GetComponent<engine::PolygonCollider2D>() : nullptr;
  const ControlEdgePoint* a = controlEdgePoints[0].Get();
  const ControlEdgePoint* b = controlEdgePoints[1].Get();
  if (!collider || !a || !b || !a->targetPoint || !b->targetPoint) {
    Fail("the saw has no plate or no cut line to cut along");
    co_return;
  }
  for (const auto& point : controlEdgePoints) point->Refresh();
  engine::Transform* plate = target->transform();
  const engine::Vec3 start = plate->InverseTransformPoint(a->targetPoint->transform()->position());
  const engine::Vec3 end = plate->InverseTransformPoint(b->targetPoint->transform()->position());

  if (SliceMaskHelper* holder = sliceMaskHelper.Get()) {
    engine::Transform* parent = holder->transform()->parent();
    const auto inParent = [&](const ControlEdgePoint* p) {
      const engine::Vec3 world = p->targetPoint->transform()->position();
      return parent ? parent->InverseTransformPoint(world) : world;
    };
    holder->UpdateMask(inParent(a), inParent(b));
  }
  co_await engine::NextFrame();

  const engine::Vec2 along = (end - start).xy();
  const engine::Vec2 d = along.Length() < 1e-5f ? engine::Vec2{} : along.Normalized();
  const std::vector<engine::geometry::Paths> pieces = engine::geometry::CutAlongSegment(
      collider->paths(), start.xy() - d * CutOvershoot, end.xy() + d * CutOvershoot);
  // One piece means the line separates nothing. More than two (a line across a concave plate's
  // arms) is refused: a dropped piece would vanish from the board, and parts held together as one
  // piece would fall as one rigid body though nothing joins them.
  if (pieces.size() != childs.size() || pieces.size() != 2) {
    Fail(pieces.size() < 2 ? "the cut line separates nothing"
                           : "the cut line makes " + std::to_string(pieces.size()) + " pieces, not two");
    co_return;
  }
  for (const auto& child : childs) {
    if (!child) {
      Fail("the plate has lost a piece to cut into");
      co_return;
    }
  }
  co_await engine::NextFrame();

  std::vector<engine::Handle<engine::GameObject>> candidates;
  for (const auto& mask : masks) {
    if (mask) candidates.push_back(mask);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::PolygonCollider2D* piece = childs[i].Get();
    if (!piece) {
      Fail("the plate has lost a piece to cut into");
      co_return;
    }
    piece->SetPaths(pieces[i]);
    if (auto* look = piece->GetComponent<engine::SpriteRenderer>()) look->outline = pieces[i];
    // The piece keeps the mask on the side it does not cover: the one farthest from its middle.
    const engine::Vec2 middle =
        piece->transform()->TransformPoint(engine::Vec3(engine::geometry::PathBounds(pieces[i]).Center())).xy();
    auto farthest = candidates.end();
    float best = -1;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      const float distance = engine::Vec2::Distance((*it)->transform()->position().xy(), middle);
      if (distance > best) {
        best = distance;
        farthest = it;
      }
    }
    if (farthest != candidates.end()) {
      (*farthest)->transform()->SetParent(piece->transform(), true);
      (*farthest)->SetActive(true);
      candidates.erase(farthest);
    }
  }
  sliceResult = SliceResult::Cut;
}

}  // namespace game
