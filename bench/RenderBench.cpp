/*
 * Times one WorldRenderer::Draw of a full board at 1080 by 1920 on a headless display, in three
 * variants that differ only in what changes between frames. BuildBoard makes the scene; DrawBoard
 * sets up the display, draws once untimed, gathers the plates and runs the timed loop. The scene
 * and the main camera are found through static calls, so the frame loop is reset before the board
 * is built and again after the last draw.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "game/common/BoardLayers.h"

namespace {

using namespace engine;

// Returns the new renderer so that BuildBoard can go on to set a plate's colour and wood.
SpriteRenderer* AddSprite(GameObject* go, const std::string& name, SpriteMaterial material, const std::string& layer,
                          Vec2 size) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Load("Skins/Skin_1/" + name);
  r->drawMode = DrawMode::Sliced;
  r->size = size;
  r->material = material;
  r->sortingLayerName = layer;
  return r;
}

// A full board: a table, 30 plates over ten layers with two punched holes and a screw each.
void BuildBoard() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->orthographicSize = 8;
  AddSprite(GameObject::Create("Table"), "Rect_1x1", SpriteMaterial::Table, "Table", {8, 11});
  const char* shapes[] = {"Rect_3x1", "Rect_4x1", "Rect_2x1", "Hexagon", "L_Shape", "T_Shape"};
  for (int i = 0; i < 30; ++i) {
    // For i = 13, k is 4, the position is (0, -0.4) and the rotation is 299 % 90 - 45 = -16. Over
    // 30 plates, k runs through 1 to 10 three times.
    const int k = i % 10 + 1;
    const std::string layer = "PlateLayer" + std::to_string(k);
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetPosition({static_cast<float>(i % 3) * 2.4f - 2.4f, static_cast<float>(i / 3) * 0.9f - 4.0f, 0});
    plate->transform()->SetRotation(static_cast<float>(i * 23 % 90) - 45.0f);
    auto* group = plate->AddComponent<SortingGroup>();
    group->sortingLayerName = layer;
    SpriteRenderer* look = AddSprite(plate, shapes[i % 6], SpriteMaterial::Wood, layer, {2.5f, 1});
    look->color = {0.9f, 0.6f, 0.4f};
    look->wood = game::BoardLayers::PlateWood(k);
    for (float x : {-0.8f, 0.8f}) {
      // The hole is a child of the plate, so it turns with it when the plate's rotation changes.
      GameObject* hole = GameObject::Create("HoleMask", plate);
      hole->transform()->SetLocalPosition({x, 0, 0});
      hole->transform()->SetLocalScale({0.5f, 0.5f, 1});
      auto* mask = hole->AddComponent<SpriteMask>();
      mask->isCustomRangeActive = true;
      // Both ends of the range lie on the plate's own layer, so the range names no other layer.
      mask->frontSortingLayer = mask->backSortingLayer = layer;
      mask->frontSortingOrder = 10;
      mask->backSortingOrder = -1;
    }
    GameObject* screw = GameObject::Create("Screw");
    // The screw is not a child of the plate. Its place is worked out from the plate's transform,
    // so the plate's position and rotation must be set first.
    screw->transform()->SetPosition(plate->transform()->TransformPoint({-0.8f, 0, 0}));
    screw->transform()->SetLocalScale({0.5f, 0.5f, 1});
    AddSprite(screw, "MetalGray", SpriteMaterial::Metal, "Nail", {1, 1});
  }
}

enum class Each { Rest, Turn, Zoom };

// One world frame after the first, which paints every sprite's picture. Each frame the board may rest;
// or every plate turns a little, as if all of them were falling at once; or the camera zooms a
// little, which repaints every picture.
void DrawBoard(benchmark::State& state, Each each) {
  FrameLoop::ResetAll();
  std::string error;
  auto display = Display::CreateHeadless({"Plank Drop", 1080, 1920, false}, &error);
  // Returning before the timed loop reports the run as an error and builds no board.
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer2D renderer(*display);
  WorldRenderer world;
  // Sprites and masks refer to sorting layers by name, so the list is set before the first draw.
  world.SetSortingLayers(game::BoardLayers::SortingLayers());
  BuildBoard();
  world.Draw(renderer);
  std::vector<Transform*> plates;
  for (SpriteRenderer* r : SceneManager::FindObjectsOfType<SpriteRenderer>()) {
    // Only plates use the Wood material here, so this leaves out the table and the screws and
    // gathers 30 transforms.
    if (r->material == SpriteMaterial::Wood) plates.push_back(r->transform());
  }
  Camera* camera = Camera::main();
  for (auto _ : state) {
    if (each == Each::Turn) {
      // The turn adds up: after n frames a plate stands n past its starting angle, while its screw
      // stays where it was.
      for (Transform* t : plates) t->SetRotation(t->rotation() + 1.0f);
    } else if (each == Each::Zoom) {
      // Switching between two fixed sizes makes every frame differ from the last without the zoom
      // drifting away. The exact comparison works because 8 is stored exactly.
      camera->orthographicSize = camera->orthographicSize == 8 ? 8.01f : 8;
    }
    world.Draw(renderer);
  }
  FrameLoop::ResetAll();
}

// BENCHMARK registers a function that takes only the state, so each wrapper fixes one mode.
void BM_DrawBoard1080x1920(benchmark::State& state) { DrawBoard(state, Each::Rest); }
void BM_DrawTurningBoard1080x1920(benchmark::State& state) { DrawBoard(state, Each::Turn); }
void BM_RepaintBoard1080x1920(benchmark::State& state) { DrawBoard(state, Each::Zoom); }
BENCHMARK(BM_DrawBoard1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTurningBoard1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintBoard1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
