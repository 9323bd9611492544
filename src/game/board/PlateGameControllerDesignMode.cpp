#include "game/board/PlateGameControllerDesignMode.h"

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
#include "game/common/GameConstant.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/KeyObstacle.h"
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
  if (!group) return;
  for (GameObject* marker : fanMarkers) {
    GameObject* fan = fanPrefab(group);
    if (!fan) continue;
    fan->transform()->SetPosition(marker->transform()->position());
    fan->transform()->SetRotation(marker->transform()->rotation());
    engine::SpriteRenderer* look = fan->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (look && plate->mainRenderer) {
      look->sortingLayerName = plate->mainRenderer->sortingLayerName;
      look->sortingOrder = plate->mainRenderer->sortingOrder + 1;
    }
    if (auto* collider = marker->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    marker->SetActive(false);
  }
}

void PlateGameControllerDesignMode::ArmBombs(Plate* plate, const std::vector<GameObject*>& bombMarkers) {
  for (GameObject* marker : bombMarkers) {
    if (auto* bomb = marker->GetComponent<BombDesignHelper>()) {
      bomb->isDesign = false;
      bomb->parentPlate = plate;
    }
  }
}

engine::Routine PlateGameControllerDesignMode::GenLevelRoutine(std::function<void()> callback) {
  // Step 0: one build at a time; a second request right after the first is dropped.
  ShowLoadingCover(true);
  const double now = engine::Time::TimeSinceStartup();
  if (now - lastGenTime < GenCooldown) {
    ShowLoadingCover(false);
    co_return;
  }
  engine::Log::Info("Start gen " + Seconds(now));
  lastGenTime = static_cast<float>(now);
  std::vector<engine::Handle<Plate>> found;
  for (Plate* plate : ActivePlates()) {
    found.emplace_back(plate);
    SetBodyType(plate, engine::RigidbodyType2D::Kinematic);
  }
  InitPlateLayer();
  co_await engine::NextFrame();

  // Step 1: each plate gets its outline back, then its obstacles.
  for (const auto& handle : found) {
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
  co_await engine::NextFrame();

  // Step 2: the outlines are simplified; overlaps within a layer are marked in the editor.
  std::vector<engine::Handle<Plate>> collected;
  {
    const std::vector<Plate*> all = ActivePlates();
    for (Plate* plate : all) {
      collected.emplace_back(plate);
      if (isDesignScene) CheckCollidePlateSameLayer(plate, all);
      if (optimizePolygonCollider) OptimizePlate(plate);
      plate->ResetBiggestPart();
    }
  }
  co_await engine::NextFrame();

  // Step 3: a temporary nail on every through-hole, so the punching below goes through every plate there.
  std::vector<engine::Handle<Nail>> tempNails;
  std::map<const Nail*, engine::Handle<KeyObstacle>> keyOfTempNail;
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
    tempNails.emplace_back(nail);
    // A description locks a hole by giving it a key.
    if (KeyObstacle* key = through->GetComponentInChildren<KeyObstacle>(true)) {
      keyOfTempNail[nail] = key;
      key->transform()->SetParent(nullptr, true);
    }
    engine::Object::DestroyImmediate(through->gameObject());
  }
  std::vector<engine::Handle<Nail>> allNails;
  for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(false)) allNails.emplace_back(nail);

  // Plates are sensors for one immediate step. Contacts need a moving body, so for that step each plate
  // is dynamic without gravity; it cannot move, since sensors push nothing.
  struct Sensed {
    engine::Handle<Plate> plate;
    float gravityScale = 1;
  };
  std::vector<Sensed> sensing;
  for (const auto& handle : collected) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    Sensed entry{handle, 1};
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
    sensing.push_back(entry);
  }
  engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
  co_await engine::FixedStep();

  // Step 4: a hole and its mask in every plate under every nail its sensor found.
  for (const Sensed& entry : sensing) {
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
  co_await engine::NextFrame();

  // Steps 5 and 6: the holes of an earlier build go.
  for (const auto& hole : autoGenHoles) {
    if (hole) engine::Object::Destroy(hole.Get());
  }
  autoGenHoles.clear();
  co_await engine::NextFrame();

  // Step 7: a hole under every nail, numbered in the order the nails were found.
  int number = 0;
  for (const auto& handle : allNails) {
    Nail* nail = handle.Get();
    if (!nail || !holePrefab) continue;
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
    const auto key = keyOfTempNail.find(nail);
    if (key != keyOfTempNail.end() && key->second) {
      KeyObstacle* k = key->second.Get();
      k->transform()->SetParent(go->transform(), true);
      k->lockHole = hole;
      hole->SetLock(true);
      k->isDesign = false;
    }
  }
  if (!holePrefab) engine::Log::Error("[Gen] the board has no hole template");
  co_await engine::NextFrame();

  // Step 8: the temporary nails go; the board learns its plates and holes.
  for (const auto& nail : tempNails) {
    if (nail) engine::Object::DestroyImmediate(nail->gameObject());
  }
  plates.clear();
  for (Plate* plate : ActivePlates()) plates.emplace_back(plate);
  nailHoles.clear();
  for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(true)) nailHoles.emplace_back(hole);
  ResetAllHole();
  co_await engine::NextFrame();

  // Step 10: the board goes live. A plate held by an unremovable nail is listed here, which may win a
  // level whose every plate is such a plate.
  for (const auto& handle : collected) {
    Plate* plate = handle.Get();
    if (!plate) continue;
    if (auto* edges = plate->GetComponent<CheckEdgeCollider>()) engine::Object::DestroyImmediate(edges);
    plate->CheckIgnoreThisPlate();
  }
  for (KeyObstacle* key : engine::SceneManager::FindObjectsOfType<KeyObstacle>(true)) key->isDesign = false;
  if (initUndo) initUndo();
  if (callback) callback();
  for (const auto& handle : collected) {
    if (Plate* plate = handle.Get()) SetBodyType(plate, engine::RigidbodyType2D::Dynamic);
  }
  engine::Log::Info("Gen level completed " + Seconds(engine::Time::TimeSinceStartup()));
  ShowLoadingCover(false);
}

}  // namespace game
