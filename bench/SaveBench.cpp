#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/loop/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "game/economy/SaveController.h"

namespace {

// One save point: the record written under "save" and the store committed to a file on disk. The
// record changes each time, so every iteration really writes.
void BM_SavePointToDisk(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plankdrop-save-bench";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  engine::FrameLoop::ResetAll();
  engine::KeyValueStore::Close();
  std::string error;
  if (!engine::KeyValueStore::Open(folder.string(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto* save = engine::GameObject::Create("SaveController")->AddComponent<game::SaveController>();
  game::SaveData& data = save->GetSaveData();
  for (auto _ : state) {
    ++data.gem;
    save->Save();
  }
  engine::FrameLoop::ResetAll();
  engine::KeyValueStore::Close();
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SavePointToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
