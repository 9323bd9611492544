/*
 * Registers a benchmark for each shipped level that loaded without error, and times a single solve
 * of it.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "content/levelkit/LevelSolver.h"
#include "content/levelkit/ShippedLevels.h"
#include "engine/util/Log.h"

namespace {

// One solve of a shipped level: the search and the proof in the game, as `plankdrop-levels solve`.
void SolveShipped(benchmark::State& state, const content::ShippedLevel& level) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  size_t states = 0;
  int moves = 0;
  for (auto _ : state) {
    const content::LevelSolver::Result result = content::LevelSolver{}.Solve(level.bytes);
    if (!result.solved) {
      // An unsolved level is reported as an error and leaves the counters unset.
      state.SkipWithError(("not solved: " + result.message).c_str());
      return;
    }
    states = result.statesSearched;
    moves = static_cast<int>(result.moves.size());
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["moves"] = moves;
}

}  // namespace

int main(int argc, char** argv) {
  for (const content::ShippedLevel& level : content::LoadShippedLevels()) {
    if (!level.error.empty()) continue;
    // The levels are known only at run time, so they are registered here, before the run starts.
    // The registration keeps its own copy of the level, which therefore outlives this loop.
    benchmark::RegisterBenchmark(("BM_Solve/" + level.name).c_str(), SolveShipped, level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
