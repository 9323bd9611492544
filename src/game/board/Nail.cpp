/*
 * Animates a nail and tests it against plates. Selecting lifts the screw and fades the ring out,
 * deselecting reverses both, and the raised model is hidden once the screw is down. Plate checks
 * find the plates under the nail, trace their outlines with temporary trigger edges, wait a
 * physics step for contacts, then report an error or, if asked, punch a hole. Screw and ring
 * tweens are killed by target before new ones start, so the latest call wins. A bomb hit
 * deactivates the nail and leaves a flying copy of its screw.
 */
#include "game/board/Nail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/effects/SoundController.h"
#include "game/board/CheckEdgeCollider.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/PunchHoleInCollider.h"
#include "game/common/GameConstant.h"

namespace game {
namespace {

constexpr int MaxCastHits = 16;
constexpr engine::Color HintColor{0, 1, 0, 1};
constexpr engine::Color RestColor{0, 0, 0, 1};
constexpr float HintAlpha = 0.5f;
constexpr float HintFadeSeconds = 0.25f;
constexpr float RingFadeSeconds = 0.3f;
constexpr float ScrewMoveSeconds = 0.15f;
constexpr float ShakeNoSeconds = 0.35f;
constexpr float ShakeNoDegrees = 18;
constexpr float ShakeNoTurns = 3;
// How far the lifted screw rises (in the nail's local units) and how much it grows.
constexpr float ScrewLift = 0.3f;
constexpr float ScrewGrow = 1.15f;

}  // namespace

void Nail::Start() { SetIsUnRemoveable(isUnRemoveable); }

void Nail::SetIsUnRemoveable(bool unRemoveable) {
  isUnRemoveable = unRemoveable;
  if (unRemoveableObject) unRemoveableObject->SetActive(unRemoveable);
}

// A nail at local x scale 0.8 has radius 0.4; the parent's scale is not included.
float Nail::Radius() const { return 0.5f * transform()->localScale().x; }

void Nail::OnSelect() {
  isSelect = true;
  PlayScrewAnimation(true);
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::COLLECT_EGG);
  FadeRing(0);
  if (raisedModel) raisedModel->SetActive(true);
}

void Nail::OnDeSelect() {
  isSelect = false;
  PlayScrewAnimation(false);
  if (SoundController* sound = SoundController::Instance()) sound->Play(SoundEnum::COLLECT_EGG);
  FadeRing(1);
}

void Nail::OnDeSelectAnimComplete() {
  // A nail selected again by the time this runs must keep its raised model.
  if (!isSelect && raisedModel) raisedModel->SetActive(false);
}

void Nail::MoveToNailHole(NailHole* hole) {
  PD_ASSERT(hole);
  currentNailHole = hole;
  transform()->SetPosition(hole->transform()->position());
  OnDeSelect();
}

void Nail::ShakeNo() {
  engine::Transform* t = screw ? screw->transform() : transform();
  // A second refusal restarts the twist from rest rather than from a tilted pose.
  if (shakeNo_.IsActive()) {
    shakeNo_.Kill();
    t->SetLocalRotation(shakeRestRotation_);
  }
  shakeRestRotation_ = t->localRotation();
  const float rest = shakeRestRotation_;
  // The tween outlives this call, so it holds the transform by handle and its progress by shared
  // pointer instead of referring to locals.
  const engine::Handle<engine::Transform> shaken(t);
  auto phase = std::make_shared<float>(0.0f);
  shakeNo_ = engine::Tweens::To([phase] { return *phase; },
                                [phase, shaken, rest](float p) {
                                  *phase = p;
                                  if (!shaken) return;
                                  // Three sine turns that die out linearly: at p = 1/12 the swing
                                  // is 1 * 11/12, a tilt of 16.5 degrees, and at p = 1 the screw
                                  // is back at rest.
                                  const float swing = std::sin(p * ShakeNoTurns * 2 * 3.14159265f) * (1 - p);
                                  shaken->SetLocalRotation(rest + ShakeNoDegrees * swing);
                                },
                                1.0f, ShakeNoSeconds)
                  .SetUpdate(true)
                  .SetLink(t->gameObject())
                  .OnComplete([shaken, rest] {
                    if (shaken) shaken->SetLocalRotation(rest);
                  });
}

void Nail::PlayScrewAnimation(bool up) {
  engine::Transform* t = screw ? screw->transform() : nullptr;
  if (!t) {
    // Without a screw there is no move to wait for, so the raised model is hidden right away.
    if (!up) OnDeSelectAnimComplete();
    return;
  }
  engine::TweenManager::Kill(t);
  // The rest pose is taken once, before the first move. Taken again later, it could be a
  // half-lifted pose, and the screw would drift from its place over repeated selections.
  if (!screwRestTaken_) {
    screwRestPosition_ = t->localPosition();
    screwRestScale_ = t->localScale();
    screwRestTaken_ = true;
  }
  if (up) {
    engine::Tweens::DoLocalMove(t, screwRestPosition_ + engine::Vec3{0, ScrewLift, 0}, ScrewMoveSeconds);
    engine::Tweens::DoScale(t, screwRestScale_ * ScrewGrow, ScrewMoveSeconds);
    return;
  }
  engine::Tweens::DoScale(t, screwRestScale_, ScrewMoveSeconds);
  const engine::Handle<Nail> self = this;
  engine::Tweens::DoLocalMove(t, screwRestPosition_, ScrewMoveSeconds).OnComplete([self] {
    if (self) self->OnDeSelectAnimComplete();
  });
}

void Nail::FadeRing(float alpha) {
  engine::SpriteRenderer* r = ring.Get();
  if (!r) return;
  // Stops an earlier fade or the endless hint pulse, which would otherwise keep writing the same
  // alpha.
  engine::TweenManager::Kill(r);
  const engine::Handle<engine::SpriteRenderer> target = r;
  engine::Tweens::DoFade([target] { return target ? target->color.a : 0.0f; },
                         [target](float a) {
                           if (target) target->color.a = a;
                         },
                         alpha, RingFadeSeconds, r);
}

void Nail::OnHasError() {
  if (errorSprite) errorSprite->SetActive(true);
}

void Nail::HideError() {
  if (errorSprite) errorSprite->SetActive(false);
}

void Nail::OnUndo() {
  if (cloneObj) engine::Object::Destroy(cloneObj.Get());
}

void Nail::DestroyByBomb(engine::Vec3 bombPosition) {
  // A nail about to be deactivated must not stay the board's selected one.
  if (PlateGameController* board = PlateGameController::Instance(); board && board->selectingNail.Get() == this) {
    board->selectingNail = nullptr;
  }
  // Brought back by an undo, the nail rests in its hole: ring shown, screw down, lifted look gone.
  isSelect = false;
  if (screw) {
    engine::TweenManager::Kill(screw->transform());
    shakeNo_.Kill();
    if (screwRestTaken_) {
      screw->transform()->SetLocalPosition(screwRestPosition_);
      screw->transform()->SetLocalScale(screwRestScale_);
    }
  }
  if (engine::SpriteRenderer* r = ring.Get()) {
    engine::TweenManager::Kill(r);
    r->color.a = 1;
  }
  if (raisedModel) raisedModel->SetActive(false);

  const engine::SpriteRenderer* head = screw ? screw->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (head) {
    const engine::Transform* from = screw->transform();
    engine::GameObject* copy = engine::GameObject::Instantiate(
        "Screw Debris",
        [&](engine::GameObject& go) {
          go.transform()->SetLocalPosition({0, 0, DebrisDepth});
          go.transform()->SetLocalScale(from->localScale());
          go.transform()->SetLocalRotation(from->localRotation());
          auto* picture = go.AddComponent<engine::SpriteRenderer>();
          picture->sprite = head->sprite;
          picture->drawMode = head->drawMode;
          picture->size = head->size;
          picture->color = head->color;
          picture->material = head->material;
          picture->sortingLayerName = head->sortingLayerName;
          picture->sortingOrder = head->sortingOrder;
          go.AddComponent<engine::Rigidbody2D>();
        },
        gameObject());
    // Detached with its world pose kept, and before the nail is deactivated below, which would
    // hide its children too.
    copy->transform()->SetParent(nullptr, true);
    auto* body = copy->GetComponent<engine::Rigidbody2D>();
    // The minus sign turns the vector towards the bomb into one away from it: a bomb at (0, 0), a
    // copy at (2, 0) and a factor f give (2f, 0). Speed grows with distance.
    body->SetVelocity((bombPosition.xy() - copy->transform()->position().xy()) * -DebrisSpeedFactor);
    body->SetAngularVelocity(engine::Random::Range(-1.0f, 1.0f) * DebrisMaxSpinDegrees);
    cloneObj = copy;
    // An undo may destroy the debris before its time is up; the handle then reads empty.
    const engine::Handle<engine::GameObject> debris(copy);
    engine::Tweens::DelayedCall(DebrisSeconds, [debris] {
      if (debris) engine::Object::Destroy(debris.Get());
    }).SetLink(copy);
  }
  gameObject()->SetActive(false);
}

// The hint pulses between full and half alpha, 0.25 seconds each way, with no end of its own. It
// lasts until the ring's tweens are killed, as a call with false does before restoring the resting
// colour.
void Nail::ShowHintRemove(bool isShow) {
  engine::SpriteRenderer* r = ring.Get();
  if (!r) return;
  engine::TweenManager::Kill(r);
  if (!isShow) {
    r->color = RestColor;
    return;
  }
  r->color = HintColor;
  const engine::Handle<engine::SpriteRenderer> target = r;
  engine::Tweens::DoFade([target] { return target ? target->color.a : 0.0f; },
                         [target](float a) {
                           if (target) target->color.a = a;
                         },
                         HintAlpha, HintFadeSeconds, r)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Returns true when no other nail is found in the circle; otherwise shows this nail's error sprite
// and returns false. Success does not clear an error shown earlier.
bool Nail::CheckOverlapNail() {
  // A mirrored parent makes the world scale negative; fabs keeps the radius positive.
  const float radius = collider2d ? collider2d->radius() * std::fabs(transform()->lossyScale().x) : Radius();
  std::array<engine::Collider2D*, MaxCastHits> found{};
  const int count = engine::Physics2D::OverlapCircle(transform()->position().xy(), radius,
                                                     engine::PhysicsLayers::AllLayers, found);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* other = found[static_cast<size_t>(i)]->gameObject();
    if (other != gameObject() && other->CompareTag(std::string(GameConstant::Tag::Nail))) {
      OnHasError();
      return false;
    }
  }
  return true;
}

// The zero direction keeps the circle in place, so this is an overlap test. With keepNonPlates, a
// hit without a Plate adds an empty handle; otherwise such hits are dropped.
std::vector<engine::Handle<Plate>> Nail::CastForPlates(bool keepNonPlates) const {
  const float radius = Radius();
  std::array<engine::RaycastHit2D, MaxCastHits> hits;
  const int count = engine::Physics2D::CircleCast(transform()->position().xy(), radius, {0, 0}, 2 * radius, layerMask, hits);
  std::vector<engine::Handle<Plate>> plates;
  for (int i = 0; i < count; ++i) {
    Plate* plate = hits[static_cast<size_t>(i)].collider->GetComponent<Plate>();
    if (plate || keepNonPlates) plates.emplace_back(plate);
  }
  return plates;
}

void Nail::FindPlateCollider(bool optimizeCollider, double tolerance) {
  // Read before SetParent, since Radius() depends on localScale, which can change with the parent.
  const float radius = Radius();
  engine::Transform* parent = transform()->parent();
  for (const auto& plate : CastForPlates(false)) {
    // Under the plate, the nail's localPosition is in plate coordinates, which is what CreateMask
    // and CreateHole are given.
    transform()->SetParent(plate->transform());
    const engine::Vec3 local = transform()->localPosition();
    plate->CreateMask(local, radius);
    PunchHoleInCollider::CreateHole(plate->plateCollider.Get(), local.xy(), radius, optimizeCollider, tolerance);
    transform()->SetParent(parent);
  }
}

// Starts the check and returns before it is finished. No hole is cut, and a misfit shows through
// the error marks on nail and plate.
void Nail::CheckColliderPlate(Plate* targetPlate, bool optimizeCollider, double tolerance) {
  for (const auto& plate : CastForPlates(false)) {
    if (plate.Get() != targetPlate) continue;
    StartCoroutine(CreateHoleInPlate(plate, optimizeCollider, tolerance, false, nullptr, true));
  }
}

engine::Routine Nail::CheckColliderPlate(bool optimizeCollider, double tolerance, bool createHole,
                                         std::vector<engine::Handle<Plate>> onlyPlates) {
  for (const auto& plate : CastForPlates(false)) {
    if (std::find(onlyPlates.begin(), onlyPlates.end(), plate) == onlyPlates.end()) continue;
    co_await CreateHoleInPlate(plate, optimizeCollider, tolerance, createHole, nullptr, true);
  }
}

engine::Routine Nail::CheckColliderPlateRoutine(bool optimizeCollider, double tolerance, bool createHole,
                                                std::function<void(bool)> callback, bool destroyEdgeDetect) {
  for (const auto& plate : CastForPlates(true)) {
    co_await CreateHoleInPlate(plate, optimizeCollider, tolerance, createHole, callback, destroyEdgeDetect);
  }
}

// Checks that the nail lies within the plate and, if asked, punches the hole. The callback gets
// the result for this one plate; it is not called when the plate is already gone or vanishes
// during the physics step.
engine::Routine Nail::CreateHoleInPlate(engine::Handle<Plate> plate, bool optimizeCollider, double tolerance,
                                        bool createHole, std::function<void(bool)> callback, bool destroyEdgeDetect) {
  const float radius = Radius();
  const engine::Handle<engine::Transform> parent = transform()->parent();
  if (!plate) co_return;

  // The recorder goes on before the edges exist, so their first contacts cannot slip past it.
  engine::Handle<CheckEdgeCollider> recorder = plate->GetComponent<CheckEdgeCollider>();
  if (!recorder) {
    recorder = plate->gameObject()->AddComponent<CheckEdgeCollider>();
    // When the recorder is made here, the temporary edges are removed even if the caller asked to
    // keep them.
    destroyEdgeDetect = true;
  }
  const auto edges = ConvertPolygonToEdgeCollider(plate->plateCollider.Get());
  // Trigger contacts arrive with a physics step, so the recorder knows nothing of the new edges
  // until one has passed.
  co_await engine::FixedStep();
  if (!plate) co_return;

  bool success = true;
  const bool touchesOutline = recorder && recorder->HasObject(gameObject());
  const engine::Bounds2D plateBounds = plate->plateCollider ? plate->plateCollider->bounds() : engine::Bounds2D{};
  const engine::Bounds2D nailBounds = collider2d ? collider2d->bounds() : engine::Bounds2D{};
  // The recorder catches a nail crossing the outline; the box test also catches one lying beyond
  // it without contact. For a plate box from (0, 0) to (4, 2), a nail box from (5, 1) to (6, 2)
  // fails at its min corner.
  if (touchesOutline || !plateBounds.Contains(nailBounds.min) || !plateBounds.Contains(nailBounds.max)) {
    plate->OnHasError();
    OnHasError();
    success = false;
  } else if (createHole) {
    transform()->SetParent(plate->transform());
    const engine::Vec3 local = transform()->localPosition();
    plate->CreateMask(local, radius);
    PunchHoleInCollider::CreateHole(plate->plateCollider.Get(), plate->GetBiggestPart(), local.xy(), radius,
                                    optimizeCollider, tolerance);
    transform()->SetParent(parent.Get());
    co_await engine::NextFrame();
  }

  if (destroyEdgeDetect) DestroyAllTempEdgeCollider(edges);
  if (callback) callback(success);
}

std::vector<engine::Handle<engine::EdgeCollider2D>> Nail::ConvertPolygonToEdgeCollider(
    engine::PolygonCollider2D* polygonCollider) {
  std::vector<engine::Handle<engine::EdgeCollider2D>> edges;
  if (!polygonCollider) {
    engine::Log::Warning("ConvertPolygonToEdgeCollider: polygon collider not found");
    return edges;
  }
  for (const auto& path : polygonCollider->paths()) {
    if (path.size() < 2) continue;
    auto* edge = polygonCollider->gameObject()->AddComponent<engine::EdgeCollider2D>();
    // Path points are relative to the collider's offset, so the edge needs the same offset to lie
    // on the outline.
    edge->SetOffset(polygonCollider->offset());
    edge->SetPoints(path);
    // As triggers, the edges report contacts without pushing the nail or other bodies.
    edge->SetIsTrigger(true);
    edges.emplace_back(edge);
  }
  return edges;
}

void Nail::DestroyAllTempEdgeCollider(const std::vector<engine::Handle<engine::EdgeCollider2D>>& edges) {
  for (const auto& edge : edges) {
    // Immediate removal keeps the edges out of casts made later in the same frame. A handle is
    // empty if its edge went with the plate.
    if (edge) engine::Object::DestroyImmediate(edge.Get());
  }
}

}  // namespace game
