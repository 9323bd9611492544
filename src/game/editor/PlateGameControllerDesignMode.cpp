#include "game/editor/PlateGameControllerDesignMode.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/board/CheckEdgeCollider.h"
#include "game/board/GetTriggeringOld.h"
#include "game/board/HoleThrought.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/UndoController.h"
#include "game/common/GameConstant.h"
#include "game/editor/ExtraHolePlacer.h"
#include "game/levels/GameController.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/FanHolder.h"
#include "game/obstacles/FrozenObstacle.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/SawObstacle.h"
#include "game/obstacles/SliceHelper.h"
#include "game/obstacles/SlicePlate.h"

namespace game {
namespace {

using engine::GameObject;

std::vector<Plate*> ActivePlates() { return engine::SceneManager::FindObjectsOfType<Plate>(false); }

void SetBodyType(Plate* plate, engine::RigidbodyType2D type) {
  if (auto* body = plate->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(type);
}

template <class T>
std::vector<GameObject*> MarkersOf(const Plate* plate, bool includeInactive) {
  std::vector<GameObject*> out;
  for (T* marker : plate->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(marker->gameObject());
  return out;
}

std::string Seconds(double t) { return std::to_string(t); }

std::vector<engine::Handle<GameObject>> Handles(const std::vector<GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}

std::vector<GameObject*> Alive(const std::vector<engine::Handle<GameObject>>& objects) {
  std::vector<GameObject*> out;
  for (const auto& object : objects) {
    if (object) out.push_back(object.Get());
  }
  return out;
}

// The pieces of every slice plate in the scene, inactive ones included.
std::vector<Plate*> SawPieces() {
  std::vector<Plate*> out;
  for (SlicePlate* plate : engine::SceneManager::FindObjectsOfType<SlicePlate>(true)) {
    for (const auto& piece : plate->splitSplates) {
      if (piece) out.push_back(piece.Get());
    }
  }
  return out;
}

bool IsSawPiece(const Plate* plate) {
  const std::vector<Plate*> pieces = SawPieces();
  return std::find(pieces.begin(), pieces.end(), plate) != pieces.end();
}

void CopyLook(const engine::SpriteRenderer* from, engine::SpriteRenderer* to, const std::string& grainSeed) {
  if (!from || !to) return;
  to->sprite = from->sprite;
  to->drawMode = from->drawMode;
  to->size = from->size;
  to->color = from->color;
  to->grainSeed = grainSeed;
}

}  // namespace

// The editor's scene needs the taps and baskets too, though it never enters a level.
void PlateGameControllerDesignMode::Init() {
  if (isDesignScene) {
    HookUpBoard();
  } else {
    PlateGameController::Init();
  }
}

void PlateGameControllerDesignMode::ShowLoadingCover(bool show) {
  if (loadingCover) loadingCover->SetActive(show);
}

void PlateGameControllerDesignMode::MountFans(Plate* plate, const std::vector<GameObject*>& fanMarkers) {
  if (fanMarkers.empty()) return;
  if (!fanGroupPrefab || !fanPrefab) {
    engine::Log::Warning("[Gen] " + plate->name() + ": fans stay markers, the board has no fan templates");
    return;
  }
  GameObject* group = fanGroupPrefab(plate->gameObject());
  FanHolder* holder = group ? group->GetComponent<FanHolder>() : nullptr;
  if (!holder) {
    engine::Log::Error("[Gen] " + plate->name() + ": the fan group template has no holder");
    if (group) engine::Object::DestroyImmediate(group);
    return;
  }
  for (GameObject* marker : fanMarkers) {
    GameObject* go = fanPrefab(group);
    Fan* fan = go ? go->GetComponent<Fan>() : nullptr;
    if (!fan) {
      if (go) engine::Object::DestroyImmediate(go);
      continue;
    }
    go->transform()->SetPosition(marker->transform()->position());
    go->transform()->SetRotation(marker->transform()->rotation());
    fan->Aim();
    if (plate->mainRenderer) fan->SetSorting(plate->mainRenderer->sortingLayerName, plate->mainRenderer->sortingOrder + 1);
    if (auto* collider = marker->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    marker->SetActive(false);
    holder->fans.emplace_back(fan);
  }
  holder->target = plate->GetComponent<engine::Rigidbody2D>();
  // A holder made in play (a sawn plate's piece) has started already, before it had fans.
  holder->Init();
}

// Also for a saw's piece that takes over bombs of the plate it was cut from: each bomb moves under
// its new carrier and remembers every carrier it had.
void PlateGameControllerDesignMode::ArmBombs(Plate* plate, const std::vector<GameObject*>& bombMarkers) {
  for (GameObject* marker : bombMarkers) {
    auto* bomb = marker ? marker->GetComponent<BombDesignHelper>() : nullptr;
    if (!bomb) continue;
    if (!marker->transform()->IsChildOf(plate->transform())) marker->transform()->SetParent(plate->transform(), true);
    bomb->SetIsDesign(false);
    bomb->SetPlate(plate);
    bomb->UpdateColorAndLayer();
  }
}

struct PlateGameControllerDesignMode::Build {
  std::vector<engine::Handle<Plate>> found;      // the plates at the start
  std::vector<engine::Handle<Plate>> collected;  // the plates once their outlines are back
  std::vector<engine::Handle<Nail>> tempNails;   // one on every through-hole
  std::map<const Nail*, engine::Handle<KeyObstacle>> keyOfTempNail;
  std::vector<engine::Handle<Nail>> allNails;
  struct Sensed {
    engine::Handle<Plate> plate;
    float gravityScale = 1;
  };
  std::vector<Sensed> sensing;
  engine::Handle<Plate> sawn;  // what stands for the plate BuildSaw was given
};

engine::Routine PlateGameControllerDesignMode::GenLevelRoutine(std::function<void()> callback) {
  Build build;
  if (!BeginBuild(build)) co_return;
  co_await engine::NextFrame();
  const std::vector<engine::Handle<Plate>> found = build.found;
  for (const auto& handle : found) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    RestoreOutline(plate);
    const auto fans = Handles(MarkersOf<FanDesignHelper>(plate, false));
    const auto bombs = Handles(MarkersOf<BombDesignHelper>(plate, false));
    if (SliceHelper* slice = plate->GetComponentInChildren<SliceHelper>(true)) {
      co_await engine::NextFrame();
      co_await BuildSaw(&build, handle, engine::Handle<SliceHelper>(slice));
      plate = build.sawn.Get();
      if (!plate) continue;
    }
    MountFans(plate, Alive(fans));
    ArmBombs(plate, Alive(bombs));
  }
  co_await engine::NextFrame();
  if (!SimplifyOutlines(build) && !isDesignScene) {
    // Plates of one layer that overlap push each other apart with a force the physics cannot settle,
    // which can hold the game for seconds a step; such a board is never played.
    engine::Log::Error("[Gen] plates of one layer overlap; the board cannot be played");
    ShowLoadingCover(false);
    if (GameController* flow = GameController::Instance()) flow->SkipUnplayableLevel();
    co_return;
  }
  co_await engine::NextFrame();
  PlaceThroughHoleNails(build);
  SensePlatesUnderNails(build);
  engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
  co_await engine::FixedStep();
  PunchHoles(build);
  co_await engine::NextFrame();
  DropEarlierHoles();
  co_await engine::NextFrame();
  GenerateHoles(build);
  co_await engine::NextFrame();
  ListBoard(build);
  co_await engine::NextFrame();
  WakeObstacles();
  co_await engine::NextFrame();
  GoLive(build, callback);
}

// One build at a time: a second request right after the first is dropped.
bool PlateGameControllerDesignMode::BeginBuild(Build& build) {
  ShowLoadingCover(true);
  const double now = engine::Time::TimeSinceStartup();
  if (now - lastGenTime < GenCooldown) {
    ShowLoadingCover(false);
    return false;
  }
  engine::Log::Info("Start gen " + Seconds(now));
  lastGenTime = static_cast<float>(now);
  for (Plate* plate : ActivePlates()) {
    build.found.emplace_back(plate);
    SetBodyType(plate, engine::RigidbodyType2D::Kinematic);
  }
  InitPlateLayer();
  return true;
}

// Each plate gets its outline back before its obstacles are built.
void PlateGameControllerDesignMode::RestoreOutline(Plate* plate) {
  if (!plate->GetComponent<CheckEdgeCollider>()) plate->gameObject()->AddComponent<CheckEdgeCollider>();
  SetBodyType(plate, engine::RigidbodyType2D::Static);
  plate->HideError();
  plate->DoReset();
}

engine::Routine PlateGameControllerDesignMode::BuildSaw(Build* build, engine::Handle<Plate> plateHandle,
                                                        engine::Handle<SliceHelper> sliceHandle) {
  build->sawn = plateHandle;
  Plate* plate = plateHandle.Get();
  SliceHelper* slice = sliceHandle.Get();
  if (!plate || !slice) co_return;
  if (!slicePlatePrefab || !sawPrefab) {
    engine::Log::Warning("[Gen] " + plate->name() + ": the saw stays a marker, the board has no saw templates");
    co_return;
  }
  engine::Transform* holder = plate->transform()->parent();
  GameObject* made = slicePlatePrefab(holder ? holder->gameObject() : nullptr);
  SlicePlate* slicePlate = made ? made->GetComponent<SlicePlate>() : nullptr;
  if (!slicePlate || !slicePlate->plateCollider || slicePlate->splitSplates.size() != 2) {
    engine::Log::Error("[Gen] " + plate->name() + ": the slice plate template is not a plate with two pieces");
    if (made) engine::Object::DestroyImmediate(made);
    co_return;
  }
  made->SetName(plate->name());
  made->transform()->SetLocalPosition(plate->transform()->localPosition());
  made->transform()->SetLocalRotation(plate->transform()->localRotation());
  if (plate->plateCollider) slicePlate->plateCollider->SetPaths(plate->plateCollider->paths());
  // One grain for the plate and its pieces, so the cut runs through one board of wood.
  const std::string grain = plate->name() + " " + std::to_string(plate->layer);
  CopyLook(plate->mainRenderer.Get(), slicePlate->mainRenderer.Get(), grain);
  SetBodyType(slicePlate, engine::RigidbodyType2D::Static);

  slice->transform()->SetParent(made->transform(), false);
  slice->transform()->SetLocalPosition({});
  slice->targetSlice = made;
  for (const auto& point : slice->controlEdgePoints) {
    if (!point) continue;
    point->targetCollider = slicePlate->plateCollider;
    point->Refresh();
  }

  std::vector<engine::Handle<engine::PolygonCollider2D>> childs;
  for (const auto& piece : slicePlate->splitSplates) {
    childs.emplace_back(piece ? piece->plateCollider.Get() : nullptr);
    if (piece) CopyLook(plate->mainRenderer.Get(), piece->mainRenderer.Get(), grain);
  }

  slicePlate->layerHolder = holder ? holder->gameObject() : nullptr;
  slicePlate->SetLayer(plate->layer);

  const ControlEdgePoint* first = slice->controlEdgePoints[0].Get();
  const ControlEdgePoint* second = slice->controlEdgePoints[1].Get();
  if (slicePlate->startPoint && first && first->targetPoint) {
    slicePlate->startPoint->transform()->SetPosition(first->targetPoint->transform()->position());
  }
  if (slicePlate->endPoint && second && second->targetPoint) {
    slicePlate->endPoint->transform()->SetPosition(second->targetPoint->transform()->position());
  }
  slicePlate->cutMask = slice->masks.empty() ? engine::Handle<GameObject>() : slice->masks.front();
  slicePlate->UpdateLine();

  GameObject* sawObject = sawPrefab(nullptr);
  SawObstacle* saw = sawObject ? sawObject->GetComponent<SawObstacle>() : nullptr;
  if (!saw) {
    engine::Log::Error("[Gen] " + plate->name() + ": the saw template made no saw");
    if (sawObject) engine::Object::DestroyImmediate(sawObject);
    engine::Object::DestroyImmediate(made);
    co_return;
  }
  if (GameObject* design = slice->sawDesign.Get()) {
    design->SetActive(false);
    sawObject->transform()->SetPosition(design->transform()->position());
    sawObject->transform()->SetRotation(design->transform()->rotation());
    sawObject->transform()->SetLocalScale(design->transform()->localScale());
  }
  saw->slicePlates.clear();
  saw->slicePlates.emplace_back(slicePlate);
  saw->SetIsDesigning(true, 0);
  slice->createSaw = saw;
  const engine::Handle<SlicePlate> sliceHandlePlate(slicePlate);
  const engine::Handle<GameObject> sawHandle(sawObject);
  co_await engine::NextFrame();

  if (sliceHandle && sliceHandlePlate) co_await sliceHandle->Slice(childs);
  co_await engine::NextFrame();
  plate = plateHandle.Get();
  slice = sliceHandle.Get();
  slicePlate = sliceHandlePlate.Get();
  if (!plate || !slice || !slicePlate) co_return;

  if (slice->sliceResult != SliceHelper::SliceResult::Cut) {
    // No pieces without a shape: the saw is not armed and the plate stays whole and ordinary.
    engine::Log::Error("[Gen] " + plate->name() + ": the saw cannot cut it (" + slice->sliceError +
                       "), the plate stays whole and the saw is left out");
    slice->transform()->SetParent(plate->transform(), false);
    slice->targetSlice = plate->gameObject();
    for (const auto& point : slice->controlEdgePoints) {
      if (point) point->targetCollider = plate->plateCollider;
    }
    slice->createSaw = nullptr;
    slice->gameObject()->SetActive(false);
    if (sawHandle) engine::Object::DestroyImmediate(sawHandle.Get());
    engine::Object::DestroyImmediate(slicePlate->gameObject());
    co_return;
  }

  slice->gameObject()->SetActive(false);
  std::vector<engine::Handle<GameObject>> fans = Handles(MarkersOf<FanDesignHelper>(plate, false));
  std::vector<engine::Handle<GameObject>> bombs = Handles(MarkersOf<BombDesignHelper>(plate, false));
  for (const auto& marker : fans) marker->transform()->SetParent(slicePlate->transform(), true);
  for (const auto& marker : bombs) marker->transform()->SetParent(slicePlate->transform(), true);
  const engine::Handle<PlateGameControllerDesignMode> board(this);
  // Fans and bombs are handed out at the first cut only; an undone cut leaves them on their pieces,
  // and a second hand-out would mount every fan again.
  auto handedOut = std::make_shared<bool>(false);
  slicePlate->AddSawCompleteListener([board, fans, bombs, handedOut](SlicePlate& cut) {
    if (!board || *handedOut) return;
    *handedOut = true;
    board->HandOutToPieces(cut, fans, bombs);
  });
  for (const auto& piece : slicePlate->splitSplates) {
    if (piece) piece->gameObject()->SetActive(false);
  }
  slicePlate->Init();
  engine::Object::DestroyImmediate(plate->gameObject());
  build->sawn = engine::Handle<Plate>(slicePlate);
  co_await engine::NextFrame();
}

void PlateGameControllerDesignMode::HandOutToPieces(SlicePlate& plate, const std::vector<engine::Handle<GameObject>>& fans,
                                                    const std::vector<engine::Handle<GameObject>>& bombs) {
  std::vector<Plate*> pieces;
  for (const auto& piece : plate.splitSplates) {
    if (piece) pieces.push_back(piece.Get());
  }
  if (pieces.empty()) return;
  // The piece whose collider comes closest; the first one on a tie.
  const auto nearest = [&](const GameObject* marker) {
    const engine::Vec2 at = marker->transform()->position().xy();
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < pieces.size(); ++i) {
      const engine::PolygonCollider2D* collider = pieces[i]->plateCollider.Get();
      if (!collider) continue;
      const float distance = engine::Vec2::Distance(collider->ClosestPoint(at), at);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    return best;
  };
  std::vector<std::vector<GameObject*>> fansOf(pieces.size()), bombsOf(pieces.size());
  for (GameObject* fan : Alive(fans)) fansOf[nearest(fan)].push_back(fan);
  for (GameObject* bomb : Alive(bombs)) bombsOf[nearest(bomb)].push_back(bomb);
  for (size_t i = 0; i < pieces.size(); ++i) {
    MountFans(pieces[i], fansOf[i]);
    for (GameObject* bomb : bombsOf[i]) bomb->transform()->SetParent(pieces[i]->transform(), true);
    ArmBombs(pieces[i], bombsOf[i]);
  }
}

// The outlines are simplified; overlaps within a layer are marked. False when there are any.
bool PlateGameControllerDesignMode::SimplifyOutlines(Build& build) {
  const std::vector<Plate*> all = ActivePlates();
  bool clear = true;
  for (Plate* plate : all) {
    build.collected.emplace_back(plate);
    if (!CheckCollidePlateSameLayer(plate, all)) clear = false;
    if (optimizePolygonCollider) OptimizePlate(plate);
    plate->ResetBiggestPart();
  }
  return clear;
}

// A temporary nail on every through-hole, so the punching below goes through every plate there.
void PlateGameControllerDesignMode::PlaceThroughHoleNails(Build& build) {
  for (HoleThrought* through : engine::SceneManager::FindObjectsOfType<HoleThrought>(false)) {
    GameObject* go = nailPrefab ? nailPrefab(nullptr) : nullptr;
    Nail* nail = go ? go->GetComponent<Nail>() : nullptr;
    if (!nail) {
      engine::Log::Error("[Gen] the board has no nail template for through-holes");
      if (go) engine::Object::DestroyImmediate(go);
      continue;
    }
    go->transform()->SetPosition(through->transform()->position());
    for (auto* look : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) look->SetEnabled(false);
    build.tempNails.emplace_back(nail);
    // A description locks a hole by giving it a key.
    if (KeyObstacle* key = through->GetComponentInChildren<KeyObstacle>(true)) {
      build.keyOfTempNail[nail] = key;
      key->transform()->SetParent(nullptr, true);
    }
    engine::Object::DestroyImmediate(through->gameObject());
  }
  for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(false)) build.allNails.emplace_back(nail);
}

// Plates are sensors for one immediate step. Contacts need a moving body, so for that step each plate
// is dynamic without gravity; it cannot move, since sensors push nothing.
void PlateGameControllerDesignMode::SensePlatesUnderNails(Build& build) {
  std::vector<engine::Handle<Plate>> sensed = build.collected;
  // A saw's pieces are punched too, so each holds the nails of its part once it is cut; for this
  // step they show, with a collider and a body of their own.
  for (Plate* piece : SawPieces()) {
    piece->gameObject()->SetActive(true);
    piece->ActiveCollider(true);
    piece->ActiveRigidBody(true);
    sensed.emplace_back(piece);
  }
  for (const auto& handle : sensed) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    Build::Sensed entry{handle, 1};
    if (auto* body = plate->GetComponent<engine::Rigidbody2D>()) {
      entry.gravityScale = body->gravityScale();
      body->SetGravityScale(0);
      body->SetVelocity({});
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    if (plate->plateCollider) plate->plateCollider->SetIsTrigger(true);
    auto* sensor = plate->GetComponent<GetTriggeringOld>();
    if (!sensor) sensor = plate->gameObject()->AddComponent<GetTriggeringOld>();
    sensor->compareTag = std::string(GameConstant::Tag::Nail);
    build.sensing.push_back(entry);
  }
}

// A hole and its mask in every plate under every nail its sensor found.
void PlateGameControllerDesignMode::PunchHoles(const Build& build) {
  for (const Build::Sensed& entry : build.sensing) {
    Plate* plate = entry.plate.Get();
    if (!plate) continue;
    plate->CheckNail(optimizePolygonCollider, optimizeToleranceNail);
    if (auto* sensor = plate->GetComponent<GetTriggeringOld>()) engine::Object::DestroyImmediate(sensor);
    if (plate->plateCollider) plate->plateCollider->SetIsTrigger(false);
    if (auto* body = plate->GetComponent<engine::Rigidbody2D>()) {
      body->SetBodyType(engine::RigidbodyType2D::Static);
      body->SetGravityScale(entry.gravityScale);
    }
  }
  // The pieces go back to waiting for their cut: no body and no collider.
  for (Plate* piece : SawPieces()) {
    piece->ActiveRigidBody(false);
    piece->ActiveCollider(false);
  }
}

// The holes of an earlier build go.
void PlateGameControllerDesignMode::DropEarlierHoles() {
  for (const auto& hole : autoGenHoles) {
    if (hole) engine::Object::Destroy(hole.Get());
  }
  autoGenHoles.clear();
}

// A hole under every nail, numbered in the order the nails were found; a key locks the hole of its
// through-hole.
void PlateGameControllerDesignMode::GenerateHoles(const Build& build) {
  if (!holePrefab) {
    engine::Log::Error("[Gen] the board has no hole template");
    return;
  }
  int number = 0;
  for (const auto& handle : build.allNails) {
    Nail* nail = handle.Get();
    if (!nail) continue;
    GameObject* go = holePrefab(holeHolder.Get());
    NailHole* hole = go ? go->GetComponent<NailHole>() : nullptr;
    if (!hole) {
      if (go) engine::Object::DestroyImmediate(go);
      continue;
    }
    go->SetName("GenHole " + std::to_string(++number));
    go->transform()->SetPosition(nail->transform()->position());
    autoGenHoles.emplace_back(go);
    nail->currentNailHole = hole;
    const auto key = build.keyOfTempNail.find(nail);
    KeyObstacle* k = key != build.keyOfTempNail.end() ? key->second.Get() : nullptr;
    if (k) {
      k->transform()->SetParent(go->transform(), true);
      k->lockHole = hole;
      hole->SetLock(true);
      k->SetIsDesign(false);
    }
  }
}

// The temporary nails go; the board learns its plates and holes.
void PlateGameControllerDesignMode::ListBoard(const Build& build) {
  for (const auto& nail : build.tempNails) {
    if (nail) engine::Object::DestroyImmediate(nail->gameObject());
  }
  plates.clear();
  // A saw's pieces come into play only when it cuts.
  for (Plate* plate : ActivePlates()) {
    if (!IsSawPiece(plate)) plates.emplace_back(plate);
  }
  nailHoles.clear();
  for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(true)) nailHoles.emplace_back(hole);
  ResetAllHole();
}

// Every obstacle finds what it sits on, now that the holes are made.
void PlateGameControllerDesignMode::WakeObstacles() {
  for (Obstacle* obstacle : engine::SceneManager::FindObjectsOfType<Obstacle>(false)) obstacle->OnGenLevel();
}

// The board goes live. A plate held by an unremovable nail is listed here, which may win a level whose
// every plate is such a plate.
void PlateGameControllerDesignMode::GoLive(const Build& build, const std::function<void()>& callback) {
  for (const auto& handle : build.collected) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    if (auto* edges = plate->GetComponent<CheckEdgeCollider>()) engine::Object::DestroyImmediate(edges);
    plate->CheckIgnoreThisPlate();
  }
  // A piece an unremovable nail holds need not leave once it is cut free.
  for (Plate* piece : SawPieces()) piece->CheckIgnoreThisPlate();
  // A saw waits a moment after the board goes live, so nothing is cut as the level appears.
  for (SawObstacle* saw : engine::SceneManager::FindObjectsOfType<SawObstacle>(false)) saw->SetIsDesigning(false, SawStartDelay);
  for (KeyObstacle* key : engine::SceneManager::FindObjectsOfType<KeyObstacle>(true)) key->SetIsDesign(false);
  for (FrozenObstacle* ice : engine::SceneManager::FindObjectsOfType<FrozenObstacle>(true)) ice->SetIsDesign(false);
  if (UndoController* undo = Undos()) undo->Init();
  ExtraHolePlacer::PlaceUnplaced(*this, table.Get());
  if (callback) callback();
  for (const auto& handle : build.collected) {
    if (Plate* plate = handle.Get()) SetBodyType(plate, engine::RigidbodyType2D::Dynamic);
  }
  engine::Log::Info("Gen level completed " + Seconds(engine::Time::TimeSinceStartup()));
  ShowLoadingCover(false);
}

}  // namespace game
