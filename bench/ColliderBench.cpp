/*
 * Times the making of one plate's collider, from the sprite outline to the last of four nail
 * holes. The engine and physics are reset before and after, so no objects are carried in or left
 * behind.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "game/board/MeshToPolygon.h"
#include "game/board/PunchHoleInCollider.h"

namespace {

using engine::Vec2;

// One plate as the level builder makes it: the MetalGray outline drawn 3 x 1.5, then a nail hole
// near each corner clipped against the cached outline.
void BM_GeneratePlateColliderWithFourHoles(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  const engine::Sprite* sprite = engine::SpriteLibrary::Load("Skins/Skin_1/MetalGray");
  if (!sprite) {
    state.SkipWithError("MetalGray sprite not found");
    return;
  }
  auto* collider = engine::GameObject::Create("plate")->AddComponent<engine::PolygonCollider2D>();
  const Vec2 holes[] = {{-1.1f, -0.35f}, {1.1f, -0.35f}, {-1.1f, 0.35f}, {1.1f, 0.35f}};
  for (auto _ : state) {
    game::MeshToPolygon::Start(collider, sprite, {3, 1.5f});
    // Taken once, before the first hole, and kept as a copy, so all four cuts use the plate's
    // uncut outline even though the collider changes in between.
    const engine::geometry::Path outline = game::PunchHoleInCollider::GetBiggestPath(collider);
    for (const Vec2 hole : holes) game::PunchHoleInCollider::CreateHole(collider, outline, hole, 0.15f, true, 0.05);
    // Using the result keeps the compiler from dropping the work being timed.
    benchmark::DoNotOptimize(collider->pieces().size());
  }
  state.counters["paths"] = collider->pathCount();
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
}
BENCHMARK(BM_GeneratePlateColliderWithFourHoles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
