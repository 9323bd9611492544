#include "game/editor/PlateGameControllerDesignMode.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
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
#include "game/levels/GameController.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/FanHolder.h"
#include "game/obstacles/FrozenObstacle.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/SliceHelper.h"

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
};

engine::Routine PlateGameControllerDesignMode::GenLevelRoutine(std::function<void()> callback) {
  Build build;
  if (!BeginBuild(build)) co_return;
  co_await engine::NextFrame();
  RestoreOutlines(build);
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
  for (Obstacle* obstacle : engine::SceneManager::FindObjectsOfType<Obstacle>(false)) obstacle->OnGenLevel();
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

// Each plate gets its outline back, then its obstacles.
void PlateGameControllerDesignMode::RestoreOutlines(const Build& build) {
  for (const auto& handle : build.found) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    if (!plate->GetComponent<CheckEdgeCollider>()) plate->gameObject()->AddComponent<CheckEdgeCollider>();
    SetBodyType(plate, engine::RigidbodyType2D::Static);
    plate->HideError();
    plate->DoReset();
    const std::vector<GameObject*> fans = MarkersOf<FanDesignHelper>(plate, false);
    const std::vector<GameObject*> bombs = MarkersOf<BombDesignHelper>(plate, false);
    if (plate->GetComponentInChildren<SliceHelper>(true)) {
      engine::Log::Warning("[Gen] " + plate->name() + ": the saw stays a marker, saws cannot be built yet");
    }
    MountFans(plate, fans);
    ArmBombs(plate, bombs);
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
  for (const auto& handle : build.collected) {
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
    if (key != build.keyOfTempNail.end() && key->second) {
      KeyObstacle* k = key->second.Get();
      k->transform()->SetParent(go->transform(), true);
      k->lockHole = hole;
      hole->SetLock(true);
      k->isDesign = false;
    }
  }
}

// The temporary nails go; the board learns its plates and holes.
void PlateGameControllerDesignMode::ListBoard(const Build& build) {
  for (const auto& nail : build.tempNails) {
    if (nail) engine::Object::DestroyImmediate(nail->gameObject());
  }
  plates.clear();
  for (Plate* plate : ActivePlates()) plates.emplace_back(plate);
  nailHoles.clear();
  for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(true)) nailHoles.emplace_back(hole);
  ResetAllHole();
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
  for (KeyObstacle* key : engine::SceneManager::FindObjectsOfType<KeyObstacle>(true)) key->SetIsDesign(false);
  for (FrozenObstacle* ice : engine::SceneManager::FindObjectsOfType<FrozenObstacle>(true)) ice->SetIsDesign(false);
  if (UndoController* undo = Undos()) undo->Init();
  if (callback) callback();
  for (const auto& handle : build.collected) {
    if (Plate* plate = handle.Get()) SetBodyType(plate, engine::RigidbodyType2D::Dynamic);
  }
  engine::Log::Info("Gen level completed " + Seconds(engine::Time::TimeSinceStartup()));
  ShowLoadingCover(false);
}

}  // namespace game
