/*
 * Times one FrameLoop::RunFrame with 100 or 1000 coroutines on a single host, half of them
 * resuming each frame.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/util/Log.h"

namespace {

class Host : public engine::Component {};

// Writes through a raw pointer, so the counter must outlive the routine.
engine::Routine Ticker(long* ticks) {
  for (;;) {
    co_await engine::NextFrame();
    ++*ticks;
  }
}

engine::Routine Sleeper() {
  // At 1/60 s a frame, 1000 s lasts about 60,000 frames, so a sleeper costs almost only its
  // waiting.
  for (;;) co_await engine::Seconds(1000.0f);
}

// A frame with many routines in flight: half resume every frame, half wait a long time.
void BM_FrameWithRoutines(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  long ticks = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    host->StartCoroutine(i % 2 ? Ticker(&ticks) : Sleeper());
  }
  for (auto _ : state) engine::FrameLoop::RunFrame(1.0 / 60.0);
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
