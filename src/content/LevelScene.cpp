/*
 * Builds in code the scene a level description is played in, and registers it with the scene
 * manager. RegisterScenes ties the builder to its scene name; once that scene is loaded,
 * BuildGameSceneLoadFromFile creates the objects and links them by pointers. The order matters:
 * the camera comes first because the background, cover, baskets and touch helper use it, then the
 * table and the board, and only then the level loader, which is given both. Templates are handed
 * over as functions, to be called when an object is needed.
 */
#include "content/LevelScene.h"

#include <string>

#include "content/BoardTemplates.h"
#include "content/BombTemplates.h"
#include "content/GameFlow.h"
#include "content/EffectTemplates.h"
#include "content/FanTemplates.h"
#include "content/KeyTemplates.h"
#include "content/MarkerTemplates.h"
#include "content/SawTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/CameraFitter.h"
#include "game/board/LockedHole.h"
#include "game/board/LoopMechanicController.h"
#include "game/board/PlateBasket.h"
#include "game/board/TimeModeControl.h"
#include "game/editor/PlateGameControllerDesignMode.h"
#include "game/board/ScreenCaptureScript.h"
#include "game/board/TouchHelper.h"
#include "game/board/UndoController.h"
#include "game/common/GameConstant.h"
#include "game/levels/LevelController.h"
#include "game/editor/LevelDataParser.h"
#include "game/editor/LoadLevelFromResourceHelper.h"

namespace content {
namespace {

using engine::GameObject;
using V = LevelSceneValues;

// One shared sprite is drawn sliced, so `size` sets the drawn extent while the transform keeps its
// scale; children such as the table's capture markers are not stretched with it. The component is
// returned so that callers can add what differs, such as colour or sorting order.
engine::SpriteRenderer* AddLook(GameObject& go, engine::SpriteMaterial material, const char* layer, engine::Vec2 size) {
  auto* look = go.AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load("Skins/Skin_1/Rect_1x1");
  look->drawMode = engine::DrawMode::Sliced;
  look->size = size;
  look->material = material;
  look->sortingLayerName = layer;
  return look;
}

// The offset is half the depth, so the collider's inner edge runs through the object's origin:
// with a depth of 14 the top basket covers local y from 0 to 14 and the bottom one from -14 to 0.
// Moving the object therefore moves the catching edge itself.
game::PlateBasket* MakeBasket(const char* name, bool isTop, engine::Camera* camera) {
  game::PlateBasket* basket = nullptr;
  GameObject::Instantiate(name, [&](GameObject& go) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({V::basketWidth, V::basketDepth});
    box->SetOffset({0, (isTop ? 1 : -1) * V::basketDepth / 2});
    basket = go.AddComponent<game::PlateBasket>();
    basket->isTop = isTop;
    basket->myCollider = box;
    basket->mainCam = camera;
  });
  return basket;
}

}  // namespace

// Layers are named from 1 but stored from index 0, so plateLayers[0] is "PlateLayer1". The list is
// appended to and not cleared, so a second call on the same board would double it.
void AddBoardHolders(game::PlateGameController& board, GameObject& at) {
  for (int i = 1; i <= game::GameConstant::PlateLayerCount; ++i) {
    board.plateLayers.emplace_back(GameObject::Create("PlateLayer" + std::to_string(i), &at));
  }
  board.holeHolder = GameObject::Create("HoleHolder", &at);
  board.holeSetByHandHolder = GameObject::Create("HoleSetByHand", &at);
  board.nailHolder = GameObject::Create("NailHolder", &at);
  board.obstacleHolder = GameObject::Create("ObstacleHolder", &at);
}

// Holes and nails are also given to the board in BuildGameSceneLoadFromFile, so a new template for
// either has to be set in both places.
void UseDescriptionTemplates(game::LevelDataParser& parser) {
  parser.platePrefab = BuildPlate;
  parser.nailPrefab = BuildNail;
  parser.holePrefab = BuildHole;
  parser.holeThroughPrefab = BuildHoleThrought;
  parser.frozenIcePrefab = BuildFrozenIce;
  parser.sawMarkerPrefab = BuildSawMarker;
  parser.bombMarkerPrefab = BuildBombMarker;
  parser.fanMarkerPrefab = BuildFanMarker;
  parser.keyPrefab = BuildKey;
}

void BuildGameSceneLoadFromFile() {
  engine::Camera* camera = nullptr;
  game::CameraFitter* fitter = nullptr;
  GameObject* cameraObject = GameObject::Instantiate("Main Camera", [&](GameObject& go) {
    go.SetTag("MainCamera");
    go.transform()->SetPosition({0, 0, -10});
    camera = go.AddComponent<engine::Camera>();
    camera->orthographicSize = V::cameraSize;
    go.AddComponent<game::ScreenCaptureScript>();
    fitter = go.AddComponent<game::CameraFitter>();
  });

  // The fitter stretches the background over the whole view once it has framed the board.
  GameObject* background = GameObject::Create("Background");
  engine::SpriteRenderer* backgroundLook = AddLook(*background, engine::SpriteMaterial::Plain, "Default", {V::tableWidth, 40});
  // The same colour as the camera's clear colour, so no edge shows where the background ends.
  backgroundLook->color = camera->backgroundColor;
  backgroundLook->sortingOrder = -100;
  fitter->backdrop = backgroundLook;

  // The capture markers ride on the table, so a description that moves the table moves the area.
  // The table's width is what a narrow screen must show, with the fitter's margin.
  GameObject* table = GameObject::Create("Table");
  fitter->spriteRenderer = AddLook(*table, engine::SpriteMaterial::Table, "Table", {V::tableWidth, V::tableHeight});
  auto* capture = cameraObject->GetComponent<game::ScreenCaptureScript>();
  capture->captureStart = GameObject::Create("CaptureStart", table);
  // Positions are local to the table: the markers sit half its height below and above its centre.
  capture->captureStart->transform()->SetLocalPosition({0, -V::tableHeight / 2, 0});
  capture->captureEnd = GameObject::Create("CaptureEnd", table);
  capture->captureEnd->transform()->SetLocalPosition({0, V::tableHeight / 2, 0});

  // As a child of the camera the cover follows the view, and its local z of 10 cancels the
  // camera's -10, which puts it at world z 0. Its 200 by 200 units are far more than the starting
  // view, which is 8 units high (twice the half-height of 4). It starts hidden and is handed to
  // the board below.
  GameObject* cover = GameObject::Create("LoadingCover", cameraObject);
  cover->transform()->SetLocalPosition({0, 0, 10});
  AddLook(*cover, engine::SpriteMaterial::Plain, "UI", {200, 200})->color = camera->backgroundColor;
  cover->SetActive(false);

  game::PlateGameControllerDesignMode* board = nullptr;
  GameObject::Instantiate("Board", [&](GameObject& go) {
    board = go.AddComponent<game::PlateGameControllerDesignMode>();
    AddBoardHolders(*board, go);
    board->holePrefab = BuildHole;
    board->nailPrefab = BuildNail;
    board->fanGroupPrefab = BuildFanHolder;
    board->fanPrefab = BuildFan;
    board->sawPrefab = BuildSaw;
    board->slicePlatePrefab = BuildSlicePlate;
    board->loadingCover = cover;
    board->table = table;
    board->undoController = go.AddComponent<game::UndoController>();
    board->loopMechanicController = go.AddComponent<game::LoopMechanicController>();
    go.AddComponent<game::TimeModeControl>();
    board->unlockHolePs = BuildUnlockHoleEffect(&go);
  });
  // The add-hole booster's extra hole; the description places it, or the board once it is built.
  board->lockedHoles.emplace_back(BuildLockedHole(board->gameObject())->GetComponent<game::LockedHole>());

  // The top basket goes in first, so it has index 0.
  board->plateBaskets.emplace_back(MakeBasket("TopBasket", true, camera));
  board->plateBaskets.emplace_back(MakeBasket("BottomBasket", false, camera));

  // The parser copies the board and table pointers here, so both must exist by now; built earlier,
  // it would hold a null board.
  GameObject::Instantiate("LevelLoader", [&](GameObject& go) {
    auto* parser = go.AddComponent<game::LevelDataParser>();
    UseDescriptionTemplates(*parser);
    parser->plateGameController = board;
    parser->table = table;
    go.AddComponent<game::LoadLevelFromResourceHelper>()->levelDataParser = parser;
  });

  GameObject::Instantiate("TouchHelper", [&](GameObject& go) { go.AddComponent<game::TouchHelper>()->mainCam = camera; });
  InstallWoodFly();
  BuildLevelScreen();
}

// Has to run before StartDescriptionLevel, which loads the description scene by the same name
// constant. A further scene needs an entry in the build list and a builder of its own.
void RegisterScenes() {
  engine::SceneManager::SetBuildList({LoadingSceneName, game::LevelController::DescriptionSceneName});
  engine::SceneManager::RegisterBuilder(LoadingSceneName, BuildLoadingScene);
  engine::SceneManager::RegisterBuilder(game::LevelController::DescriptionSceneName, BuildGameSceneLoadFromFile);
}

}  // namespace content
