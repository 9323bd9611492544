/*
 * Swaps a whole plate for its pieces when the saw has cut it, and swaps it back on undo. Init puts
 * the pieces to rest; OnCut wakes them, moves them out of the whole plate, hands them to the board
 * and then tells the listeners. OnUndo takes them back as children and rests them again, so a
 * later cut starts from the same state.
 */
#include "game/obstacles/SlicePlate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/PlateGameController.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/FanHolder.h"

namespace game {

void SlicePlate::Start() {
  Plate::Start();
  Init();
}

void SlicePlate::AddSawCompleteListener(std::function<void(SlicePlate&)> listener) {
  if (listener) onSawComplete_.push_back(std::move(listener));
}

void SlicePlate::Init() {
  // A mask set beforehand is kept; otherwise the first piece's child named "Mask" serves.
  if (!cutMask && !splitSplates.empty() && splitSplates.front()) {
    if (engine::Transform* mask = splitSplates.front()->transform()->Find("Mask")) cutMask = mask->gameObject();
  }
  if (cutMask) maskOriginPos = cutMask->transform()->position();
  ResetZPosition();
  HidePieces();
  if (line && !splitSplates.empty() && splitSplates.front() && splitSplates.front()->mainRenderer) {
    line->SetSorting(splitSplates.front()->mainRenderer->sortingLayerName, 1);
  }
}

// Until the cut the whole plate stands for its pieces: they neither move, collide nor draw.
void SlicePlate::HidePieces() {
  for (const auto& piece : splitSplates) {
    if (!piece) continue;
    piece->ActiveRigidBody(false);
    piece->ActiveCollider(false);
    if (piece->mainRenderer) piece->mainRenderer->SetEnabled(false);
    // A piece's fans rest with it, or they would show twice over the whole plate's own.
    for (FanHolder* holder : piece->gameObject()->GetComponentsInChildren<FanHolder>(true)) holder->gameObject()->SetActive(false);
  }
}

// An undone cut took the pieces' bodies; the fans handed to a piece push the body it has now.
void SlicePlate::WakeFans(Plate& piece) {
  // The search has to include inactive objects, because HidePieces switched these holders off.
  for (FanHolder* holder : piece.gameObject()->GetComponentsInChildren<FanHolder>(true)) {
    holder->gameObject()->SetActive(true);
    holder->target = piece.GetComponent<engine::Rigidbody2D>();
    holder->Init();
  }
}

void SlicePlate::SetLayer(int newLayer) {
  Plate::SetLayer(newLayer);
  for (const auto& piece : splitSplates) {
    if (piece) piece->SetLayer(newLayer);
  }
}

void SlicePlate::UpdateLine() {
  // The line is drawn from local positions, so both ends must exist; with one absent the old line
  // stays.
  if (!line || !startPoint || !endPoint) return;
  line->SetPoints(startPoint->transform()->localPosition(), endPoint->transform()->localPosition());
}

void SlicePlate::OnCut() {
  if (line) line->gameObject()->SetActive(false);
  std::vector<Plate*> pieces;
  for (const auto& handle : splitSplates) {
    Plate* piece = handle.Get();
    if (!piece) continue;
    piece->ActiveRigidBody(true);
    piece->ActiveCollider(true);
    if (piece->mainRenderer) piece->mainRenderer->SetEnabled(true);
    // The pieces leave the whole plate before it is removed or switched off, since as its children
    // they would vanish with it.
    piece->transform()->SetParent(layerHolder ? layerHolder->transform() : nullptr, true);
    piece->ResetZPosition();
    // This has to follow ActiveRigidBody(true), as the fans take whatever body the piece has at
    // this moment.
    WakeFans(*piece);
    pieces.push_back(piece);
  }
  if (PlateGameController* board = PlateGameController::Instance()) {
    // The pieces join the board before the whole plate leaves it.
    board->AddPlates(pieces);
    board->RemovePlate(this, true);
  } else {
    // With no board to remove the plate, it is only switched off, which OnUndo can reverse.
    gameObject()->SetActive(false);
  }
  if (cutMask) {
    engine::Transform* mask = cutMask->transform();
    const engine::Vec2 axis = maskMoveDirection == MaskMoveDirection::Right ? mask->right() : mask->up();
    mask->Translate(engine::Vec3(axis * cutMaskOffset));
  }
  // The listeners run last, when the pieces are already awake and the mask has moved.
  for (const auto& listener : onSawComplete_) listener(*this);
}

void SlicePlate::OnUndo() {
  if (line) line->gameObject()->SetActive(true);
  if (cutMask) cutMask->transform()->SetPosition(maskOriginPos);
  gameObject()->SetActive(true);
  for (const auto& handle : splitSplates) {
    Plate* piece = handle.Get();
    if (!piece) continue;
    piece->transform()->SetParent(transform(), false);
    // The pieces were cut where they lie inside the whole plate.
    piece->transform()->SetLocalPosition({});
    piece->transform()->SetLocalRotation(0);
  }
  // Waking set bodies, colliders, renderers and fans going, so all of them are put back to rest.
  HidePieces();
}

}  // namespace game
