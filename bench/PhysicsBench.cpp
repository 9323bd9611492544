/*
 * Times one 0.02 s physics step of a board with 40 nails and 30 plates in two ways: through the
 * engine's game objects, and on a bare b2World. Both benchmarks build from the same Plates()
 * layouts and layer masks, settle the board for 50 untimed steps, and wake every plate before each
 * timed step, so their times can be compared. The layer masks and the engine's world are reached
 * through static calls, so each benchmark resets what it uses before building and again at the
 * end.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/ConvexDecompose.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/BoardLayers.h"

namespace {

using engine::Vec2;
namespace geometry = engine::geometry;
using engine::PhysicsLayers;
using game::BoardLayers;

constexpr float Spacing = 1.0f;
constexpr int NailColumns = 8, NailRows = 5;  // 40 nails
// Three more plates mean one more layer, and the raw benchmark needs every layer number to stay
// below 16.
constexpr int PlateCount = 30;                // three plates on each of ten layers
// The gap of 0.03 lets a plate start clear of its nails and drop onto them while the board
// settles.
constexpr float NailRadius = 0.22f, HoleRadius = 0.25f;

struct PlateLayout {
  Vec2 center;
  int layer = 0;
  // The outline comes first, then one ring for each hole. All wind counter-clockwise, so the
  // winding does not tell a hole from the outline.
  geometry::Paths paths;  // in the plate's local space
};

Vec2 NailAt(int column, int row) { return {static_cast<float>(column) * Spacing, static_cast<float>(row) * Spacing}; }

geometry::Path Ring(Vec2 c, float r) {
  geometry::Path ring;
  // The first point is not repeated at the end. With i = 8 the angle is a quarter turn, which
  // gives the point straight above c.
  for (int i = 0; i < 32; ++i) {
    const float a = 2 * engine::math::Pi * static_cast<float>(i) / 32;
    ring.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return ring;
}

// Plate k runs along a row of nails over 2 to 4 of them, with a hole over each. The three plates of a
// layer take three different rows, as plates of one layer never overlap on a real board.
std::vector<PlateLayout> Plates() {
  std::vector<PlateLayout> plates;
  for (int k = 0; k < PlateCount; ++k) {
    // For k = 7 this gives 3 holes, layer 2, row (2 + 1) % 5 = 3 and column 21 % 6 = 3, so the
    // plate covers columns 3 to 5. The modulus for the column keeps the last hole on the grid.
    const int holes = 2 + k % 3;
    const int layer = k / 3;
    const int row = (layer + k % 3) % NailRows;
    const int column = (k * 3) % (NailColumns - holes + 1);
    PlateLayout p;
    p.layer = BoardLayers::PlateLayer(1 + layer);
    const Vec2 first = NailAt(column, row), last = NailAt(column + holes - 1, row);
    p.center = (first + last) * 0.5f;
    // The plate reaches 0.45 past its outer nails, so three holes give a half width of 1.45. A
    // height of 0.8 leaves 0.2 free between plates in neighbouring rows.
    const float halfWidth = (last.x - first.x) * 0.5f + 0.45f, halfHeight = 0.4f;
    p.paths.push_back({{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}});
    // Subtracting the centre moves each hole from board space into the plate's local space.
    for (int h = 0; h < holes; ++h) p.paths.push_back(Ring(NailAt(column + h, row) - p.center, HoleRadius));
    plates.push_back(std::move(p));
  }
  return plates;
}

// One engine step of the board, every plate kept awake so the solver does its full work.
void BM_EngineStep(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  BoardLayers::InstallPhysicsLayers();
  for (int c = 0; c < NailColumns; ++c) {
    for (int r = 0; r < NailRows; ++r) {
      engine::GameObject* nail = engine::GameObject::Create("nail");
      nail->SetLayer(BoardLayers::Nail);
      nail->transform()->SetPosition({NailAt(c, r), 0});
      nail->AddComponent<engine::CircleCollider2D>()->SetRadius(NailRadius);
    }
  }
  std::vector<engine::Rigidbody2D*> bodies;
  for (const PlateLayout& layout : Plates()) {
    engine::GameObject* plate = engine::GameObject::Create("plate");
    plate->SetLayer(layout.layer);
    plate->transform()->SetPosition({layout.center, 0});
    bodies.push_back(plate->AddComponent<engine::Rigidbody2D>());
    plate->AddComponent<engine::PolygonCollider2D>()->SetPaths(layout.paths);
  }
  // One second of simulated time, kept out of the measurement, so the timed steps see plates
  // already resting on nails.
  for (int i = 0; i < 50; ++i) engine::Physics2D::Simulate(0.02f);
  for (auto _ : state) {
    // Box2D skips sleeping bodies. Waking is timed in both benchmarks, so its cost falls on both
    // sides.
    for (engine::Rigidbody2D* rb : bodies) rb->WakeUp();
    engine::Physics2D::Simulate(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * PlateCount);
  int fallen = 0;
  // The lowest nails sit at y = 0, so a plate below -1 has come off them. Each comparison adds 0
  // or 1.
  for (engine::Rigidbody2D* rb : bodies) fallen += rb->position().y < -1;
  state.counters["fallen"] = fallen;  // 0 when every plate hangs on its nails
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
}
BENCHMARK(BM_EngineStep);

// The same bodies built straight on Box2D: what the engine's sync and messages cost on top.
void BM_RawBox2DStep(benchmark::State& state) {
  PhysicsLayers::Reset();
  BoardLayers::InstallPhysicsLayers();
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  // Layers 0 to 15 fit Box2D's 16 filter bits.
  auto filterOf = [](int layer) {
    // Box2D lets two fixtures collide only if each one's mask holds the other's category. Layer 3,
    // for example, has category bit 8.
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(1u << layer);
    f.maskBits = static_cast<uint16_t>(PhysicsLayers::GetCollisionMask(layer) & 0xFFFFu);
    return f;
  };
  for (int c = 0; c < NailColumns; ++c) {
    for (int r = 0; r < NailRows; ++r) {
      // A b2BodyDef is static by default, so the nails hold still.
      b2BodyDef def;
      def.position.Set(NailAt(c, r).x, NailAt(c, r).y);
      b2Body* body = world->CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = NailRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.filter = filterOf(BoardLayers::Nail);
      body->CreateFixture(&fd);
    }
  }
  std::vector<b2Body*> bodies;
  for (const PlateLayout& layout : Plates()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(layout.center.x, layout.center.y);
    // Damping, density and friction are set by hand because Box2D's defaults differ. The
    // comparison holds only while they agree with what the engine gives its own bodies.
    def.angularDamping = 0.05f;
    b2Body* body = world->CreateBody(&def);
    // A Box2D polygon must be convex and has a limit on its vertices, so a plate with holes
    // becomes several fixtures on one body.
    for (const geometry::Path& piece : geometry::ConvexDecompose(layout.paths, b2_maxPolygonVertices, 0.01f)) {
      std::vector<b2Vec2> pts;
      for (const Vec2 p : piece) pts.emplace_back(p.x, p.y);
      b2PolygonShape shape;
      shape.Set(pts.data(), static_cast<int32>(pts.size()));
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter = filterOf(layout.layer);
      // CreateFixture clones the shape, so the local shape and points may go out of scope.
      body->CreateFixture(&fd);
    }
    bodies.push_back(body);
  }
  for (int i = 0; i < 50; ++i) world->Step(0.02f, 8, 3);
  for (auto _ : state) {
    for (b2Body* body : bodies) body->SetAwake(true);
    world->Step(0.02f, 8, 3);
  }
  state.SetItemsProcessed(state.iterations() * PlateCount);
  int fallen = 0;
  for (b2Body* body : bodies) fallen += body->GetPosition().y < -1;
  state.counters["fallen"] = fallen;
  // Each circle or polygon fixture has one proxy, so taking off the 40 nails leaves the convex
  // pieces of all plates.
  state.counters["pieces"] = world->GetProxyCount() - NailColumns * NailRows;
  // Counts pairs whose bounding boxes overlap, including those that do not touch.
  state.counters["contacts"] = world->GetContactCount();
  PhysicsLayers::Reset();
}
BENCHMARK(BM_RawBox2DStep);

}  // namespace

BENCHMARK_MAIN();
