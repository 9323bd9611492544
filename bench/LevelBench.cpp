#include <algorithm>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/LevelScene.h"
#include "content/LevelSession.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Log.h"
#include "game/effects/SoundController.h"
#include "game/board/Nail.h"
#include "game/board/PlateGameController.h"
#include "game/common/BoardLayers.h"
#include "game/levels/LevelDescriptionIO.h"

namespace {

using namespace game;

TransformToolData At(float x, float y) { return TransformToolData{std::vector<float>{x, y}, 0, std::vector<float>{1, 1}}; }

// A full board: nails on a 5 x 8 grid, 30 plates each spanning two neighbouring nails of a row, and
// plates that share a nail on different layers, so every layer holds three plates.
std::string FullBoard() {
  constexpr float dx = 1.6f, dy = 1.3f;
  LevelToolData level;
  level.nailToolDatas = std::vector<NailToolData>{};
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 5; ++col) {
      NailToolData nail;
      nail.transformToolData = At((col - 2) * dx, (row - 3.5f) * dy);
      level.nailToolDatas->push_back(nail);
    }
  }
  level.plateToolDatas = std::vector<PlateToolData>{};
  for (int i = 0; i < 30; ++i) {
    const int row = i / 4, col = i % 4;
    PlateToolData plate;
    plate.transformToolData = At((col - 1.5f) * dx, (row - 3.5f) * dy);
    plate.shapeToolData = ShapeToolData{dx + 1.5f, dy, std::string("Rect_3x1"), ColorToolData{0.9f, 0.65f, 0.4f}};
    plate.layerIndex = i % 10;
    level.plateToolDatas->push_back(plate);
  }
  level.holeToolDatas = std::vector<HoleToolData>{};
  return LevelDescriptionIO::Encode(level);
}

// Loads the description scene and runs frames until the board has started; false when it never does.
bool BuildLevel(const std::string& bytes) {
  game::SoundController* sound = game::SoundController::Instance();
  if (!sound) return false;
  // A started board plays the level-start sound.
  const auto started = [sound] {
    return std::find(sound->played.begin(), sound->played.end(), game::SoundEnum::START_LEVEL) != sound->played.end();
  };
  sound->played.clear();
  content::StartDescriptionLevel(bytes, "bench");
  for (int frame = 0; frame < 60 && !started(); ++frame) engine::FrameLoop::RunFrame(1.0 / 60);
  return started();
}

void FreshEngine() {
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  content::StartServices(false);
  content::RegisterScenes();
}

// CPU time from reading the description to the started board, frame waits run back to back.
void BM_BuildLevel30Plates40Nails(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  const std::string bytes = FullBoard();
  for (auto _ : state) {
    state.PauseTiming();
    FreshEngine();
    state.ResumeTiming();
    if (!BuildLevel(bytes)) {
      state.SkipWithError("the board never started");
      break;
    }
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_BuildLevel30Plates40Nails)->Unit(benchmark::kMillisecond);

// One frame of the full board while every plate falls: game logic and physics, then (with a
// renderer) the 1080 x 1920 picture on the software renderer.
void FallingFrames(benchmark::State& state, bool draw) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  std::string error;
  auto display = engine::Display::CreateHeadless({"Plank Drop", 1080, 1920, false}, &error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Renderer2D renderer(*display);
  engine::WorldRenderer world;
  world.SetSortingLayers(game::BoardLayers::SortingLayers());
  const std::string bytes = FullBoard();
  int frames = 0;
  auto restart = [&] {
    FreshEngine();
    if (!BuildLevel(bytes)) return false;
    for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>()) engine::Object::DestroyImmediate(nail->gameObject());
    if (draw) world.Draw(renderer);
    frames = 0;
    return true;
  };
  if (!restart()) {
    state.SkipWithError("the board never started");
    return;
  }
  int64_t drawn = 0;
  for (auto _ : state) {
    const PlateGameController* board = PlateGameController::Instance();
    if (!board || board->plates.empty() || frames >= 150) {
      state.PauseTiming();
      const bool ok = restart();
      state.ResumeTiming();
      if (!ok) {
        state.SkipWithError("the board never started");
        break;
      }
    }
    engine::FrameLoop::RunFrame(1.0 / 60);
    if (draw) world.Draw(renderer);
    ++frames;
    ++drawn;
  }
  state.counters["frames"] = static_cast<double>(drawn);
  engine::FrameLoop::ResetAll();
}

void BM_FallingFrameLogic(benchmark::State& state) { FallingFrames(state, false); }
void BM_FallingFrame1080x1920(benchmark::State& state) { FallingFrames(state, true); }
BENCHMARK(BM_FallingFrameLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FallingFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
