/*
 * Checks when a hole accepts a nail and how a hole and a nail are tied together. A hole is free
 * when it is unlocked and neither a plate nor a nail overlaps it, and its own sensor answers the
 * overlap part on demand. The tests build holes from the board templates, put plates and nails
 * over them by position, and need a frame only where the work done at start is checked.
 */
#include "game/board/NailHole.h"

#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/board/BoardTest.h"
#include "game/board/HoleThrought.h"

namespace game {
namespace {

using engine::Vec2;

class NailHoleTest : public testing_support::BoardTest {
 protected:
  static NailHole* MakeHole(Vec2 at) {
    engine::GameObject* go = content::BuildHole(nullptr);
    go->transform()->SetPosition({at, 0});
    return go->GetComponent<NailHole>();
  }
};

TEST_F(NailHoleTest, ALockedEmptyHoleRefusesANailUntilUnlocked) {
  auto* board = engine::GameObject::Create("board")->AddComponent<PlateGameController>();
  board->unlockHolePs = engine::GameObject::Create("unlockPs");
  board->unlockHolePs->AddComponent<engine::ParticleSystem>();
  NailHole* hole = MakeHole({1, 2});

  // Locking shows the lock object but stays silent; the sound and the particles belong to
  // unlocking.
  hole->SetLock(true);
  EXPECT_FALSE(hole->CanPlace());
  EXPECT_FALSE(hole->IsHasNailNow());
  EXPECT_TRUE(hole->lockObject->activeSelf());
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(IsPlaying(board->unlockHolePs.Get()));

  hole->SetLock(false);
  EXPECT_TRUE(hole->CanPlace());
  EXPECT_FALSE(hole->lockObject->activeSelf());
  EXPECT_EQ(sounds(), std::vector<std::string>{"START_LEVEL"});
  EXPECT_TRUE(IsPlaying(board->unlockHolePs.Get()));
  // The board has one shared particle object, so unlocking has to move it to this hole before it
  // is seen playing.
  EXPECT_EQ(board->unlockHolePs->transform()->position(), (engine::Vec3{1, 2, 0}));
}

TEST_F(NailHoleTest, APlateOrANailOverTheHoleBlocksIt) {
  NailHole* hole = MakeHole({0, 0});
  auto* plate = Make<engine::BoxCollider2D>("plate", {0.3f, 0}, BoardLayers::PlateLayer(4));
  EXPECT_TRUE(hole->IsCollideWithPlate());
  EXPECT_FALSE(hole->CanPlace());
  // No physics step follows the move, so CanPlace has to see the plate's new place by a fresh
  // query.
  plate->transform()->SetPosition({5, 0, 0});
  EXPECT_TRUE(hole->CanPlace());
  MakeNail({0, 0});
  EXPECT_TRUE(hole->IsHasNailNow());
  EXPECT_FALSE(hole->CanPlace());
  hole->ResetCollider();
  // The nail is still in the hole: a reset empties the remembered hits and says nothing about what
  // overlaps now.
  EXPECT_TRUE(hole->getTriggering->stayingCollider.empty());
}

TEST_F(NailHoleTest, AtStartEveryNailInTheHoleTakesItAsItsOwn) {
  Nail* inside = MakeNail({2, 0});
  Nail* beside = MakeNail({3, 0});
  auto* hole = content::BuildHoleThrought(nullptr)->GetComponent<HoleThrought>();
  hole->transform()->SetPosition({2, 0, 0});
  // The link is made at the hole's start, which runs in the first frame and not at creation, so it
  // is still empty here.
  EXPECT_FALSE(inside->currentNailHole);
  Frame();
  EXPECT_EQ(inside->currentNailHole, hole);
  EXPECT_FALSE(beside->currentNailHole);

  hole->MoveToNail(*beside);
  // MoveToNail alone shifts the hole; this call then looks for nails at the new place and links
  // them, with no frame between.
  hole->UpdateCurrentNailHole();
  EXPECT_EQ(beside->currentNailHole, hole);
  EXPECT_EQ(hole->transform()->position(), beside->transform()->position());
}

}  // namespace
}  // namespace game
