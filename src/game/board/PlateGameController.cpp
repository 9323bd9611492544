/*
 * Runs one board from level entry to win or loss. Start hooks up baskets and taps, and after a
 * delay OnLevelEnter brings in boosters, game speed and clock. A tap goes through OnTouch to
 * CheckTouchObject, which lifts a nail, swaps it or puts it into a hole; selectingNail carries the
 * choice from one tap to the next. Plates leave through RemovePlate, which counts their wood and
 * calls CheckWin. Once isWon is set, undo, losing and a second win are closed, and RunWinSteps
 * credits the wood before reporting the result.
 */
#include "game/board/PlateGameController.h"

#include <algorithm>
#include <any>

#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/board/LockedHole.h"
#include "game/board/LosePanel.h"
#include "game/board/LoopMechanicController.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/NailRemover.h"
#include "game/board/Plate.h"
#include "game/board/PlateBasket.h"
#include "game/board/PolygonColliderOptimizer.h"
#include "game/board/PreBoosterController.h"
#include "game/board/ScreenCaptureScript.h"
#include "game/board/TimeModeControl.h"
#include "game/board/TimescaleController.h"
#include "game/board/TouchHelper.h"
#include "game/board/UndoController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PriceInfo.h"
#include "game/economy/SaveController.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundController.h"
#include "game/ui/WoodBar.h"
#include "game/effects/WoodFlyController.h"
#include "game/levels/GameController.h"
#include "game/levels/LevelController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PopupOutOfTime.h"
#include "game/ui/TopCanvas.h"

namespace game {

void PlateGameController::Awake() { instance_ = this; }

// A hand-built level is ready when it starts; a description level starts once it is generated.
void PlateGameController::Start() { Init(); }

void PlateGameController::OnEnable() {
  EventSystemServiceStatic::AddListener(this, GameConstant::BatchEventName::OnSkipLevel,
                                        EventDelegate::Bind(this, &PlateGameController::OnSkipLevel));
}

void PlateGameController::OnDisable() {
  // The time scale is shared beyond this board, so a board switched off in mid-level must not
  // leave its gameplay speed behind.
  if (TimescaleController* scale = TimescaleController::Instance()) scale->SetTimeScaleNomral();
  EventSystemServiceStatic::RemoveListener(this, GameConstant::BatchEventName::OnSkipLevel,
                                           EventDelegate::Bind(this, &PlateGameController::OnSkipLevel));
}

// The skip booster: the board wins at once, without an interstitial or the usual pause.
void PlateGameController::OnSkipLevel() {
  if (!isWon) DoWin(false, true);
}

void PlateGameController::GenLevel(std::function<void()> callback) { StartCoroutine(GenLevelRoutine(std::move(callback))); }

engine::Routine PlateGameController::GenLevelRoutine(std::function<void()>) { co_return; }

void PlateGameController::Init() {
  if (LoopMechanicController* loop = loopMechanicController.Get()) loop->CheckAndInit();
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::START_LEVEL);
  if (TopCanvas* top = TopCanvas::Instance()) top->ActiveOverlay(false, false, nullptr);
  HookUpBoard();
  float delay = LevelEnterDelay;
  if (IsLastSubLevel()) {
    EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnShowHardLevelWarning);
    delay = HardLevelEnterDelay;
  }
  // Baskets and taps are hooked up by now, but the boosters, the gameplay speed and the clock wait
  // for OnLevelEnter after this delay.
  StartCoroutine(EnterLevelLater(delay));
}

void PlateGameController::HookUpBoard() {
  NailRemover* remover = engine::SceneManager::FindObjectOfType<NailRemover>(true);
  // NailRemover is a plain interface, so the component behind it is what gets stored, and
  // RemoveNailButton casts it back. With no remover in the scene both casts give null.
  removeNailButton = dynamic_cast<engine::Component*>(remover);
  for (const auto& locked : lockedHoles) {
    if (locked) locked->Hide();
  }
  // The baskets and the touch helper keep these callbacks and have lives of their own, so the
  // callbacks hold a handle and do nothing once the board is gone.
  const engine::Handle<PlateGameController> self(this);
  for (const auto& basket : plateBaskets) {
    if (!basket) continue;
    basket->OnPlateDrop = [self](Plate* plate) {
      if (self) self->OnPlateComplete(plate);
    };
  }
  if (TouchHelper* touch = TouchHelper::Instance()) {
    touch->RegisterOnHitCallback([self](int count, std::span<const engine::RaycastHit2D> hits, engine::Vec3 world) {
      if (self) self->OnTouch(count, hits, world);
    });
  }
}

bool PlateGameController::IsLastSubLevel() {
  const LevelController* levels = LevelController::Instance();
  return levels && levels->IsLastSubLevel();
}

engine::Routine PlateGameController::EnterLevelLater(float delay) {
  co_await engine::RealSeconds(delay);
  OnLevelEnter();
}

// The order matters: a booster can win the level, so it runs before isWon is read for the clock.
// Listeners of OnLoadLevelComplete find the speed and the clock already settled. A time limit of 0
// means no clock.
void PlateGameController::OnLevelEnter() {
  CheckUnlockHoleStatus();
  if (PreBoosterController* pre = PreBoosterController::Instance()) pre->OnEnterLevel(*this);
  if (TimescaleController* scale = TimescaleController::Instance()) scale->SetTimeScaleGameplay();
  // A lightning strike may have won the level already; a won level runs no clock.
  if (TimeModeControl* timer = TimeMode(); timer && timer->levelTimeLimit > 0 && !isWon) {
    timer->StartCount(timer->levelTimeLimit);
  }
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnLoadLevelComplete);
}

void PlateGameController::CheckUnlockHoleStatus() {
  for (const auto& locked : lockedHoles) {
    if (!locked) continue;
    // UnlockHole sets this flag and DoWin clears it. When it is set at level entry, the holes
    // still in the list open; otherwise they are hidden.
    if (unlockedHole) {
      locked->Unlock(false);
    } else {
      locked->Hide();
    }
  }
}

void PlateGameController::InitPlateLayer() {
  for (size_t i = 0; i < plateLayers.size(); ++i) {
    if (!plateLayers[i]) continue;
    // Layers count from 1 and the list from 0, so plates under plateLayers[0] get layer 1. An
    // empty slot keeps its number: plateLayers[2] gives layer 3 even when nothing is at [1].
    for (Plate* plate : plateLayers[i]->GetComponentsInChildren<Plate>(false)) plate->SetLayer(static_cast<int>(i) + 1);
  }
}

void PlateGameController::OptimizePlate(Plate* plate) {
  PD_ASSERT(plate);
  if (auto* optimizer = plate->GetComponent<PolygonColliderOptimizer>()) {
    optimizer->tolerance = optimizeTolerance;
    optimizer->UpdateTolerance();
  }
}

// Does not stop at the first overlap, so each plate that overlaps this one gets its error mark.
// Plates on another physics layer are passed over, as are plates without a collider.
bool PlateGameController::CheckCollidePlateSameLayer(Plate* plate, const std::vector<Plate*>& all) {
  PD_ASSERT(plate);
  bool clear = true;
  for (Plate* other : all) {
    if (!other || other == plate || other->gameObject()->layer() != plate->gameObject()->layer()) continue;
    if (!plate->plateCollider || !other->plateCollider) continue;
    if (plate->plateCollider->Overlaps(*other->plateCollider)) {
      plate->OnHasError();
      other->OnHasError();
      clear = false;
    }
  }
  return clear;
}

void PlateGameController::OnApplicationQuit() {
  // Quitting costs one stamina only while the level is not won: outright in Hard mode, in Classic
  // only when a configuration is present and asks for it.
  if (isWon) return;
  const LevelController* levels = LevelController::Instance();
  SaveController* save = SaveController::Instance();
  if (!levels || !save) return;
  const GameConfigController* config = GameConfigController::Instance();
  if (levels->gameMode == GameMode::Hard) {
    save->MinusItem(ItemType::Stamina_Hard, 1);
  } else if (levels->gameMode == GameMode::Classic && config && config->useStaminaClassicMode) {
    save->MinusItem(ItemType::Stamina_Classic, 1);
  }
}

void PlateGameController::OnDestroy() {
  // Another board may have put itself into instance_ before this one is destroyed; clearing
  // without the check would drop that board.
  if (instance_.Get() == this) instance_ = nullptr;
}

void PlateGameController::PlayUnlockHolePs(engine::Vec3 position) {
  if (!unlockHolePs) return;
  unlockHolePs->transform()->SetPosition(position);
  ParticleController::PlayInPlace(unlockHolePs.Get());
}

// Each call takes the front entry off the list, so the next call opens the hole after it. An entry
// whose hole is gone is used up in the same way.
void PlateGameController::UnlockHole() {
  if (lockedHoles.empty()) return;
  unlockedHole = true;
  if (LockedHole* first = lockedHoles.front().Get()) first->Unlock(true);
  lockedHoles.erase(lockedHoles.begin());
}

void PlateGameController::OnTouch(int count, std::span<const engine::RaycastHit2D> hits, engine::Vec3 worldPosition) {
  // Ice is tested first and blocks the whole tap, even when the tap hit a nail as well.
  if (IsTouchFrozenIce(count, hits)) return;
  if (LoopMechanicController* loop = loopMechanicController.Get(); loop && !loop->CanCheckTouch(worldPosition)) return;
  CheckTouchObject(count, worldPosition, hits);
}

bool PlateGameController::IsTouchFrozenIce(int count, std::span<const engine::RaycastHit2D> hits) {
  const std::string tag(GameConstant::Tag::FrozenIce);
  // Takes the smaller of count and span: a count of 5 with 3 hits gives 3. A count of -1 is raised
  // to 0 first, as it would otherwise turn into a huge unsigned number.
  const auto n = std::min(static_cast<size_t>(std::max(count, 0)), hits.size());
  for (size_t i = 0; i < n; ++i) {
    if (hits[i].collider && hits[i].collider->gameObject()->CompareTag(tag)) return true;
  }
  return false;
}

void PlateGameController::CheckTouchObject(int count, engine::Vec3 worldPosition,
                                           std::span<const engine::RaycastHit2D> hits) {
  const std::string nailTag(GameConstant::Tag::Nail);
  const engine::Vec2 tap = worldPosition.xy();
  struct NailHit {
    Nail* nail;
    float distance;
  };
  std::vector<NailHit> nailHits;
  const auto n = std::min(static_cast<size_t>(std::max(count, 0)), hits.size());
  for (size_t i = 0; i < n; ++i) {
    engine::Collider2D* collider = hits[i].collider;
    if (!collider || !collider->gameObject()->CompareTag(nailTag)) continue;
    if (Nail* nail = collider->GetComponent<Nail>()) nailHits.push_back({nail, engine::Vec2::Distance(tap, hits[i].point)});
  }
  // Nearest first, measured to the point of the hit and not to the nail's centre. The sort is
  // stable, so nails at equal distance keep the order of the hits.
  std::stable_sort(nailHits.begin(), nailHits.end(), [](const NailHit& a, const NailHit& b) { return a.distance < b.distance; });
  std::vector<Nail*> nails;
  for (const NailHit& hit : nailHits) nails.push_back(hit.nail);

  const std::vector<NailHole*> holes = HoleCandidates(worldPosition);
  refusedThisTap_ = false;
  // With nothing lifted the tap looks for a nail. With a nail lifted the holes come first, so a
  // free hole near the tap beats another nail under it.
  if (!selectingNail) {
    if (!CheckColliderNail(nails)) CheckColliderHole(holes);
  } else if (!CheckColliderHole(holes)) {
    Nail* lifted = selectingNail.Get();
    // A swap to another nail also reports false, but the tap was taken.
    if (CheckColliderNail(nails) || selectingNail.Get() != lifted || !lifted) return;
    // Every hole near the tap is covered or locked: the lifted nail cannot go there.
    const std::string holeTag(GameConstant::Tag::NailHole);
    const bool nearAHole = std::any_of(holes.begin(), holes.end(), [&holeTag](NailHole* hole) {
      return hole && hole->gameObject()->CompareTag(holeTag);
    });
    if (nearAHole) RefuseTap(*lifted);
  }
}

void PlateGameController::RefuseTap(Nail& nail) {
  // One tap can be refused twice: for a nail that may not be picked, then for the lifted nail
  // because the holes there are covered. The flag, cleared by CheckTouchObject for each tap,
  // limits the sound and the shake to the first refusal.
  if (refusedThisTap_) return;
  refusedThisTap_ = true;
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::PIN_BLOCKED);
  nail.ShakeNo();
}

std::vector<engine::Handle<NailHole>>& PlateGameController::AllHoles() {
  // An emptied cache counts as not filled and is built again. Inactive holes are listed too, so
  // users of the list test activeInHierarchy themselves.
  if (!allHoles || allHoles->empty()) {
    allHoles.emplace();
    for (NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(true)) allHoles->emplace_back(hole);
  }
  return *allHoles;
}

UndoController* PlateGameController::Undos() {
  if (!undoController) undoController = GetComponent<UndoController>();
  return undoController.Get();
}

std::vector<NailHole*> PlateGameController::HoleCandidates(engine::Vec3 worldPosition) {
  // The tap lies on the board's plane; a hole's depth counts towards its distance.
  const engine::Vec3 tap{worldPosition.x, worldPosition.y, 0};
  struct HoleHit {
    NailHole* hole;
    float distance;
  };
  std::vector<HoleHit> found;
  for (const auto& handle : AllHoles()) {
    NailHole* hole = handle.Get();
    if (!hole || !hole->gameObject()->activeInHierarchy()) continue;
    const engine::Vec3 at = hole->transform()->position();
    // Depth can rule a hole out but does not affect the ranking. For a tap at the origin, a hole
    // at (0.3, 0.4, 1) is about 1.12 away for this limit but 0.5 away for the sort.
    if (engine::Vec3::Distance(at, tap) >= HolePickRadius) continue;
    found.push_back({hole, engine::Vec2::Distance(at.xy(), tap.xy())});
  }
  std::stable_sort(found.begin(), found.end(), [](const HoleHit& a, const HoleHit& b) { return a.distance < b.distance; });
  std::vector<NailHole*> holes;
  for (const HoleHit& hit : found) holes.push_back(hit.hole);
  return holes;
}

// True means that, with nothing lifted before, a nail was lifted or given to the remover. A
// refusal and a swap both return false, so the caller compares selectingNail before and after to
// tell them apart.
bool PlateGameController::CheckColliderNail(const std::vector<Nail*>& candidates) {
  const std::string nailTag(GameConstant::Tag::Nail);
  for (Nail* nail : candidates) {
    if (!nail || !nail->gameObject()->CompareTag(nailTag)) continue;
    if (!selectingNail) {
      if (!CanPickNail(*nail)) {
        VibratePop();
        RefuseTap(*nail);
        return false;
      }
      // An armed remover takes the nail instead of lifting it, so selectingNail stays empty. It is
      // asked only after the pick check and only while no nail is up.
      if (NailRemover* remover = RemoveNailButton(); remover && remover->IsSelecting()) {
        remover->RemoveNail(*nail);
        return true;
      }
      selectingNail = nail;
      nail->OnSelect();
      VibratePop();
      return true;
    }
    // The lifted nail is no target for a swap; skipping it lets the walk reach other nails under
    // the same tap.
    if (selectingNail.Get() == nail) continue;
    if (!CanPickNail(*nail)) {
      VibratePop();
      RefuseTap(*nail);
      return false;
    }
    // Swapping lifts the new nail and keeps walking: of several nails under one tap the last wins.
    selectingNail->OnDeSelect();
    selectingNail = nail;
    nail->OnSelect();
  }
  return false;
}

bool PlateGameController::CheckColliderHole(const std::vector<NailHole*>& candidates) {
  const std::string holeTag(GameConstant::Tag::NailHole);
  for (NailHole* hole : candidates) {
    Nail* nail = selectingNail.Get();
    if (!nail || !hole || !hole->gameObject()->CompareTag(holeTag)) continue;
    // Putting the nail back where it came from is no move: nothing is recorded for undo and no
    // event is sent. The test comes before CanPlace, so the nail's own hole takes it back whatever
    // its sensor or lock reports.
    if (nail->currentNailHole.Get() == hole) {
      nail->MoveToNailHole(hole);
    } else if (!hole->CanPlace()) {
      // A covered or locked hole is passed over, and the next nearest one within reach is tried.
      continue;
    } else {
      // Recorded before the jump, so that the undo step holds the nail's old place.
      if (UndoController* undo = Undos()) undo->RecordAllObject();
      nail->MoveToNailHole(hole);
      EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnMakeMove,
                                            {std::any(nail), std::any(hole)});
      if (LoopMechanicController* loop = loopMechanicController.Get()) loop->OnMakeMove(nail, hole);
    }
    selectingNail = nullptr;
    VibratePop();
    return true;
  }
  return false;
}

NailRemover* PlateGameController::RemoveNailButton() const {
  return dynamic_cast<NailRemover*>(removeNailButton.Get());
}

bool PlateGameController::CanPickNail(const Nail& nail) const {
  LoopMechanicController* loop = loopMechanicController.Get();
  // Both the nail and the loop mechanic must agree; on a board without that mechanic the nail
  // alone decides.
  return nail.CanPick() && (!loop || loop->CanPickNail(nail));
}

void PlateGameController::VibratePop() {
  if (SoundController* sound = SoundController::Instance()) sound->VibratePop();
}

bool PlateGameController::CanUndo() {
  const UndoController* undo = Undos();
  return undo && undo->Count() > 0 && !isWon;
}

bool PlateGameController::Undo() {
  // Once won, the win steps are under way; a plate brought back would not stop them.
  if (!CanUndo()) return false;
  // A lifted nail is put down and let go before the board is restored, so no selection carries
  // over into the restored state.
  if (Nail* lifted = selectingNail.Get()) lifted->OnDeSelect();
  selectingNail = nullptr;
  // CanUndo has just shown that the controller exists, so it is used without a null test.
  Undos()->Undo();
  for (const auto& plate : completedPlates) {
    // Only plates that the undo made active again go back into play; AddPlate ignores those still
    // listed.
    if (plate && plate->gameObject()->activeInHierarchy()) AddPlate(plate.Get());
  }
  // A second undo during the wait starts the three frames over, so the holes are read after the
  // newest positions have settled.
  if (updateNailHoleRoutine != 0) StopCoroutine(updateNailHoleRoutine);
  updateNailHoleRoutine = StartCoroutine(RefreshNailHoles());
  return true;
}

void PlateGameController::AddPlate(Plate* plate) {
  if (!plate || std::find(plates.begin(), plates.end(), plate) != plates.end()) return;
  plates.emplace_back(plate);
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnAddPlate, {std::any(plate)});
}

// Unlike AddPlate, this sends no OnAddPlate event and does not look for plates already listed.
void PlateGameController::AddPlates(const std::vector<Plate*>& added) {
  for (Plate* plate : added) {
    if (plate) plates.emplace_back(plate);
  }
}

NailHole* PlateGameController::AddHole(engine::Vec3 worldPosition) {
  if (!holePrefab) {
    engine::Log::Warning("AddHole: the board has no hole template");
    return nullptr;
  }
  engine::GameObject* go = holePrefab(holeHolder.Get());
  NailHole* hole = go ? go->GetComponent<NailHole>() : nullptr;
  if (!hole) {
    engine::Log::Warning("AddHole: the hole template made no hole");
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  go->SetName("Nail Hole");
  go->SetActive(true);
  // The depth is set to 0 because HoleCandidates counts it: a hole left off the board's plane
  // would be harder to reach with a tap, or out of reach.
  go->transform()->SetPosition({worldPosition.x, worldPosition.y, 0});
  nailHoles.emplace_back(hole);
  // Drops contacts noted before the move, so they are not carried over to the new place.
  hole->ResetCollider();
  // The hole cache is filled once; the new hole must be found by the next tap.
  ResetAllHole();
  return hole;
}

engine::Routine PlateGameController::RefreshNailHoles() {
  // Restored positions reach the physics world only over the next frames.
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
  // A hole added or removed since the last tap emptied the cache; an inactive hole holds no nail.
  for (const auto& hole : AllHoles()) {
    if (hole && hole->gameObject()->activeInHierarchy()) hole->UpdateCurrentNailHole();
  }
  // Zero means that no refresh is waiting; Undo reads this before it stops a routine.
  updateNailHoleRoutine = 0;
}

void PlateGameController::RemovePlate(Plate* plate, bool hidePlate) {
  PD_ASSERT(plate);
  if (hidePlate) plate->gameObject()->SetActive(false);
  // Erasing a plate that is not listed changes nothing, but the event and the win check still
  // follow.
  std::erase(plates, engine::Handle<Plate>(plate));
  EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnRemovePlate, {std::any(plate)});
  // A plate back through undo keeps its place here, so it never pays twice.
  if (std::find(completedPlates.begin(), completedPlates.end(), plate) == completedPlates.end()) {
    completedPlates.emplace_back(plate);
    const int wood = engine::Random::Range(WoodMin, WoodMaxExclusive);
    if (SoundController* sound = SoundController::Instance()) sound->PlayCollectWoodSound();
    StartWoodFly(wood, plate->transform()->position());
    // The wood is only summed here; RunWinSteps hands the sum to the save.
    collectedWood += wood;
    StartCoroutine(RefreshWoodBarLater());
  }
  CheckWin();
}

engine::Routine PlateGameController::RefreshWoodBarLater() {
  co_await engine::RealSeconds(WoodBarDelay);
  // Once credited, the saved wood holds the level's wood already; adding it again would count it twice.
  if (WoodBar* bar = engine::SceneManager::FindObjectOfType<WoodBar>()) bar->Refresh(woodCredited ? 0 : collectedWood);
}

void PlateGameController::StartWoodFly(int wood, engine::Vec3 from) {
  WoodFlyController* flight = WoodFlyController::Instance();
  const engine::Camera* cam = engine::Camera::main();
  // Only the flying picture needs these two; RemovePlate counts the wood either way.
  if (!flight || !cam) return;
  // The table's edges are the capture area's markers; without them, the view's own bottom and top.
  const engine::Vec3 centre = cam->transform()->position();
  // With the camera at y 2 and orthographicSize 5, the fallback edges are y -3 and y 7.
  engine::Vec3 bottom{centre.x, centre.y - cam->orthographicSize, 0};
  engine::Vec3 top{centre.x, centre.y + cam->orthographicSize, 0};
  if (const auto* capture = cam->GetComponent<ScreenCaptureScript>(); capture && capture->captureStart && capture->captureEnd) {
    bottom = capture->captureStart->transform()->position();
    top = capture->captureEnd->transform()->position();
  }
  flight->GenWoodFly(wood, *cam, bottom, top, from);
}

void PlateGameController::AddIgnorePlate(Plate* plate) {
  if (!plate) return;
  if (std::find(ignoreWinPlates.begin(), ignoreWinPlates.end(), plate) == ignoreWinPlates.end()) {
    ignoreWinPlates.emplace_back(plate);
  }
  // Listing a plate can win by itself, when it was the last one in play that was not ignored.
  CheckWin();
}

void PlateGameController::CheckWin() {
  // Once won, later removals and listings must not start the win steps a second time.
  if (isWon) return;
  // An empty list counts as a win, so plates must be filled before anything leads here, including
  // AddIgnorePlate, which Plate calls from its Start.
  if (plates.empty() || CanWinWithIgnorePlate()) DoWin(true, false);
}

bool PlateGameController::CanWinWithIgnorePlate() const {
  const auto ignored = std::count_if(plates.begin(), plates.end(), [this](const engine::Handle<Plate>& p) {
    return std::find(ignoreWinPlates.begin(), ignoreWinPlates.end(), p) != ignoreWinPlates.end();
  });
  // With A, B and C in play and A and B ignored, 2 of 3 is no win; once C has gone, 2 of 2 is.
  return static_cast<size_t>(ignored) == plates.size();
}

void PlateGameController::DoWin(bool showInterstitial, bool skipDelay) {
  // Set first, because the win steps may run only after WinDelay, and until then Undo, Lose and
  // CheckWin must already treat the level as won.
  isWon = true;
  unlockedHole = false;
  // Won in time is won: the clock stops now, not when the win steps run.
  if (TimeModeControl* timer = TimeMode()) timer->Stop();
  if (skipDelay) {
    RunWinSteps(showInterstitial);
  } else {
    StartCoroutine(WinLater(showInterstitial));
  }
}

engine::Routine PlateGameController::WinLater(bool showInterstitial) {
  co_await engine::RealSeconds(WinDelay);
  RunWinSteps(showInterstitial);
}

void PlateGameController::RunWinSteps(bool showInterstitial) {
  if (collectedWood > 0) {
    // The sum is read only now, so wood from plates removed during WinDelay is included. The
    // answer from AddItem tells RefreshWoodBarLater whether the save already holds this wood; if
    // the credit failed, the bar still adds it.
    if (SaveController* save = SaveController::Instance()) woodCredited = save->AddItem(ItemType::Wood, collectedWood);
  }
  if (TimescaleController* scale = TimescaleController::Instance()) scale->SetTimeScaleNomral();
  if (IsLastSubLevel()) {
    // The win screen shows with its buttons off; they come on once the game flow's part of the win
    // (its interstitial) is over. The screen hides the board, so the report waits on a delayed call
    // tied to the board's life rather than on one of its routines.
    EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnShowWinScreen);
    ReportWinLater(showInterstitial);
  } else {
    // Between sub-levels there is no result screen and no interstitial.
    ReportWin(false, [] {
      if (LevelController* levels = LevelController::Instance()) levels->StartLevel();
      if (GameController* flow = GameController::Instance()) flow->TrackStartLevelTime();
    });
  }
}

void PlateGameController::ReportWinLater(bool showInterstitial) {
  // The remote configuration tunes the pause between the win screen and the interstitial.
  if (const GameConfigController* config = GameConfigController::Instance()) {
    // Without a configuration the member keeps the value it had.
    delayShowInterPopupWin = config->delayShowInterPopupWin;
  }
  const engine::Handle<PlateGameController> self(this);
  engine::Tweens::DelayedCall(
      delayShowInterPopupWin,
      [self, showInterstitial] {
        if (PlateGameController* board = self.Get()) {
          board->ReportWin(showInterstitial, [] {
            EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnEnableWinScreenButtons);
          });
        }
      },
      true)
      .SetLink(gameObject());
}

void PlateGameController::ReportWin(bool showInterstitial, std::function<void()> then) {
  if (GameController* flow = GameController::Instance()) {
    flow->OnWin(showInterstitial, std::move(then));
  } else {
    // The callback carries the game on, to the next sub-level or to the win screen's buttons, so
    // it must run even when no GameController is there to take it.
    then();
  }
}

TimeModeControl* PlateGameController::TimeMode() { return GetComponent<TimeModeControl>(); }

namespace {

// Needs no board, so a purchase can be logged after its board is gone. Without a LevelController
// it reports level 0, Classic mode and an empty map name.
void LogGetMoreTime(PriceInfo price) {
  const LevelController* levels = LevelController::Instance();
  AnalyticsManager::LogEvent(
      GameConstant::TrackingKey::get_more_time,
      {{std::string(GameConstant::TrackingKey::level), static_cast<long long>(levels ? levels->currentLevel : 0)},
       {std::string(GameConstant::TrackingKey::level_mode), AnalyticsManager::ModeName(levels ? levels->gameMode : GameMode::Classic)},
       {std::string(GameConstant::TrackingKey::map), levels ? levels->currentMapString : std::string()},
       {std::string(GameConstant::TrackingKey::currency), std::string(PriceInfo::CurrencyName(price.currency))}});
}

}  // namespace

void PlateGameController::Lose(LoseType loseType) {
  // Running out of time is the only loss handled here, and it no longer counts once the level is
  // won, even before the win steps have run.
  if (loseType != LoseType::TimeOut || isWon) return;
  if (auto* panel = engine::SceneManager::FindObjectOfType<LosePanel>(true)) panel->ShowLose(loseType);
  TopCanvas* top = TopCanvas::Instance();
  auto* popup = top ? TopCanvas::As<PopupOutOfTime>(top->popupOutOfTime()) : nullptr;
  if (!popup) return;
  const engine::Handle<PlateGameController> self(this);
  popup->Show(
      [self](PriceInfo price, int seconds) {
        // The level may be gone by now; the purchase is still on record.
        if (PlateGameController* board = self.Get()) {
          board->OnReceiveMoreTime(price, seconds);
        } else {
          LogGetMoreTime(price);
        }
      },
      [] {
        if (GameController* flow = GameController::Instance()) flow->OnGoHome();
      },
      [] {
        // The same sub-level again, the hard level too: running out of time is no reason to start the map over.
        if (GameController* flow = GameController::Instance()) flow->OnRestart(false, false);
      });
}

void PlateGameController::OnReceiveMoreTime(PriceInfo price, int seconds) {
  LogGetMoreTime(price);
  if (auto* panel = engine::SceneManager::FindObjectOfType<LosePanel>(true)) panel->HideLose();
  // The clock starts anew from the bought seconds: 60 bought gives 60 to play.
  if (TimeModeControl* timer = TimeMode()) timer->StartCount(seconds);
}

}  // namespace game
