/*
 * Times single frames of the engine loop under two loads: objects with update callbacks, and
 * running tweens. Each benchmark builds its scene on a freshly reset loop, times only RunFrame
 * with a step of 1/60 s, and resets the loop again.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tween/Tweens.h"

namespace {

// Has both an Update and a FixedUpdate, so frames pay for both kinds of callback.
class Spinner : public engine::Component {
 protected:
  void Update() override { transform()->SetLocalRotation(transform()->localRotation() + 1.0f); }
  void FixedUpdate() override { ++steps_; }

 private:
  long steps_ = 0;
};

// A board-sized scene: ten layer holders with N objects each, every object updated each frame.
void BM_FrameWithObjects(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  for (int layer = 0; layer < 10; ++layer) {
    engine::GameObject* holder = engine::GameObject::Create("PlateLayer" + std::to_string(layer + 1));
    for (int64_t i = 0; i < state.range(0); ++i) {
      engine::GameObject* go = engine::GameObject::Create("plate", holder);
      go->AddComponent<Spinner>();
      engine::GameObject::Create("hole", go);
    }
  }
  for (auto _ : state) engine::FrameLoop::RunFrame(1.0 / 60.0);
  // Counts spinners, not their "hole" children: with 50 per layer, a frame is 500 items.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWithObjects)->Arg(5)->Arg(50);

// Many tweens in flight, as when wood pieces fly to the counter.
void BM_FrameWithTweens(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  engine::GameObject* root = engine::GameObject::Create("root");
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::Transform* t = engine::GameObject::Create("piece", root)->transform();
    // Endless back-and-forth loops keep the tweens from completing, so the load stays the same
    // however many frames are timed.
    engine::Tweens::DoMove(t, {5, 5, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) engine::FrameLoop::RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
