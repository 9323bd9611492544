/*
 * Plays whole levels with scripted taps and checks what a bomb does to the board when a plate of
 * its layer touches it. A test loads or builds a level, starts it, waits until the board has been
 * entered, then runs until the bomb has exploded and inspects plates, nails, debris copies and
 * sounds. Blown pieces are switched off, not destroyed, so pointers looked up by name before the
 * blast still serve after it and after an undo. Two tests let time run without a blast to show
 * what does not set a bomb off.
 */
#include "game/obstacles/BombObstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelSession.h"
#include "content/TapScript.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/editor/PlateGameControllerDesignMode.h"
#include "game/levels/AddOnBombData.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/levels/LevelToolDataJson.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

using engine::Vec2;

// BombDrop: the bomb hangs under Plate 1, held by Nail 1 alone. Plate 2 lies below on the same layer
// on Nails 2 and 3; Plate 3, a layer up, hangs on Nail 3 only.
constexpr const char* FreeTheCarrier = "0.5 0 3.15\n1.0 -3 4.5\n";

class BombObstacleTest : public testing_support::LevelSceneTest {
 protected:
  // Each line is a time in seconds, counted from entering the board, followed by x and y.
  // `FreeTheCarrier` taps (0, 3.15) at 0.5 s to lift the nail there and (-3, 4.5) at 1.0 s to set
  // it into the free hole, which leaves the plate it held to fall.
  static std::vector<content::Tap> Taps(const std::string& text) {
    std::vector<content::Tap> taps;
    std::string error;
    EXPECT_TRUE(content::ParseTaps(text, taps, &error)) << error;
    return taps;
  }
  static LevelToolData BombDrop() {
    std::string bytes, error;
    LevelToolData level;
    EXPECT_TRUE(content::ReadLevelFile(DataFile("levels/BombDrop.json"), bytes, &error)) << error;
    EXPECT_TRUE(LevelDescriptionIO::Decode(bytes, level, &error)) << error;
    return level;
  }
  static PlateToolData WithBomb(PlateToolData plate, float x, float y) {
    AddOnBombData bomb;
    bomb.bombTransformTool = samples::Placement(x, y);
    plate.addOn = std::vector<AddOnPlateData>{LevelToolDataJson::Pack(bomb)};
    return plate;
  }

  // The search includes inactive objects, so the bomb is still found after it has gone off and
  // been hidden. With several bombs the first one found is returned; with none, null.
  static BombObstacle* Bomb() {
    const auto bombs = engine::SceneManager::FindObjectsOfType<BombObstacle>(true);
    return bombs.empty() ? nullptr : bombs.front();
  }
  // Plates and nails are named by their place in the level's lists, counted from 1, so the third
  // plate record is `Plate 3`. Inactive pieces are found too. A missing name records a failure and
  // returns null without stopping the test, which is why callers assert the pointers before use.
  template <class T>
  static T* Named(const std::string& name) {
    for (T* found : engine::SceneManager::FindObjectsOfType<T>(true)) {
      if (found->name() == name) return found;
    }
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  // Together with `Completed` this tells where a plate stands: a blown plate leaves the list of
  // plates and joins the completed ones.
  static bool InPlay(const Plate* plate) {
    const auto& plates = Board()->plates;
    return std::find(plates.begin(), plates.end(), plate) != plates.end();
  }
  static bool Completed(const Plate* plate) {
    const auto& done = Board()->completedPlates;
    return std::find(done.begin(), done.end(), plate) != done.end();
  }
  bool RunUntilExploded(double seconds = 5) {
    return RunUntil([] { return Bomb() && Bomb()->exploded; }, seconds);
  }
  int Booms() const {
    const std::vector<std::string> played = sounds();
    return static_cast<int>(std::count(played.begin(), played.end(), "BOMB"));
  }
};

TEST_F(BombObstacleTest, TheFirstPlateItTouchesIsBlownAwayWithItsNailsAndThePlateTheyHeldFalls) {
  StartFile("levels/BombDrop.json", Taps(FreeTheCarrier));
  ASSERT_TRUE(RunUntilEntered());
  Plate* carrier = Named<Plate>("Plate 1");
  Plate* touched = Named<Plate>("Plate 2");
  Plate* above = Named<Plate>("Plate 3");
  Nail* left = Named<Nail>("Nail 2");
  Nail* shared = Named<Nail>("Nail 3");
  ASSERT_TRUE(carrier && touched && above && left && shared && Bomb());

  ASSERT_TRUE(RunUntilExploded());
  BombObstacle* bomb = Bomb();
  EXPECT_EQ(bomb->animationState, BombObstacle::ExplosionState);
  EXPECT_FALSE(touched->gameObject()->activeSelf());
  EXPECT_FALSE(InPlay(touched));
  EXPECT_TRUE(Completed(touched)) << "a blown plate pays like a fallen one";
  EXPECT_GT(Board()->collectedWood, 0);
  EXPECT_TRUE(carrier->gameObject()->activeSelf()) << "the carrier never sets its bomb off";
  EXPECT_TRUE(InPlay(carrier));
  for (Nail* nail : {left, shared}) {
    EXPECT_FALSE(nail->gameObject()->activeSelf());
    EXPECT_TRUE(nail->cloneObj) << "its screw flies off";
  }
  EXPECT_EQ(Booms(), 1);

  // The copy flies straight away from the bomb at the debris speed, spinning.
  ASSERT_TRUE(touched->cloneObj);
  const auto* body = touched->cloneObj->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The expected velocity is the direction from the bomb to the copy, brought to length 1 and
  // multiplied by the debris speed. It is compared right after the blast, with a leeway of 0.3.
  const Vec2 away = (touched->cloneObj->transform()->position() - bomb->transform()->position()).xy();
  const Vec2 expected = away / away.Length() * Plate::DebrisSpeed;
  EXPECT_LT(Vec2::Distance(body->velocity(), expected), 0.3f) << body->velocity().x << " " << body->velocity().y;
  EXPECT_NE(body->angularVelocity(), 0);

  // Just past the delay after which the bomb is hidden. The burst has been taken out of the bomb's
  // hierarchy by then; as a child it would vanish with it.
  Advance(BombObstacle::HideDelay + 0.1);
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
  ASSERT_TRUE(bomb->explodePs);
  EXPECT_TRUE(bomb->explodePs->activeSelf()) << "the burst stays where the bomb went off";
  EXPECT_EQ(bomb->explodePs->parent(), nullptr);
  Advance(Nail::DebrisSeconds);
  EXPECT_FALSE(left->cloneObj) << "screw copies are gone 1.5 s after the blast";
  EXPECT_FALSE(touched->cloneObj->activeSelf()) << "the plate's copy hides after 2 s";

  // The nail that also held Plate 3 is gone, so Plate 3 falls, and with the carrier gone too the
  // board is clear.
  EXPECT_TRUE(RunUntil([this] { return replay->Report().won; }, 6));
  EXPECT_TRUE(Completed(above));
  EXPECT_EQ(Booms(), 1) << "a bomb goes off once";
}

// Plates of other layers lie under and over the bomb from the start; only its own layer counts.
TEST_F(BombObstacleTest, NothingSetsItOffWhileItRestsOverOtherLayers) {
  // The last argument of `PlateAt` is the layer: the bomb rides on layer 1, with plates on 0 and 2
  // overlapping it. No taps are given, so the nails stay in and a blast within the 3 seconds could
  // only come from mere overlap.
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 0, 6, 1.5f, 0), WithBomb(PlateAt(0, 0, 5, 1.5f, 1), 0, 0),
                                                    PlateAt(0, 0, 4, 1.5f, 2)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1.4f, 0), NailAt(1.4f, 0)};
  level.holeToolDatas = std::vector<HoleToolData>{HoleAt(3, -4)};
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  ASSERT_NE(Bomb(), nullptr);
  Advance(3);
  EXPECT_FALSE(Bomb()->exploded);
  EXPECT_TRUE(Bomb()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Board()->plates.size(), 3u);
  EXPECT_EQ(Booms(), 0);

  // Behind the bomb a patch in its carrier's colour.
  const auto* holder = Bomb()->GetComponentInParent<BombDesignHelper>();
  const Plate* carrier = Named<Plate>("Plate 2");
  ASSERT_TRUE(holder && holder->tempPlateSprite && carrier);
  EXPECT_EQ(holder->tempPlateSprite->color, carrier->mainRenderer->color);
  EXPECT_EQ(holder->tempPlateSprite->sortingLayerName, carrier->mainRenderer->sortingLayerName);
}

// The bomb falls onto the gap between two plates of its layer and meets both in the same step.
TEST_F(BombObstacleTest, TwoPlatesMetAtOnceLoseOnlyOne) {
  // The lower plates mirror each other about x = 0, the line the bomb falls along, so neither is
  // reached ahead of the other.
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{WithBomb(PlateAt(0, 3, 3.5f, 1.5f, 0), 0, 2.3f),
                                                    PlateAt(-1.4f, -2, 2.6f, 1.5f, 0), PlateAt(1.4f, -2, 2.6f, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(0, 3.15f), NailAt(-1.4f, -1.9f), NailAt(1.4f, -1.9f)};
  level.holeToolDatas = std::vector<HoleToolData>{HoleAt(-3, 4.5f)};
  Start(level, Taps(FreeTheCarrier));
  ASSERT_TRUE(RunUntilEntered());
  Plate* first = Named<Plate>("Plate 2");
  Plate* second = Named<Plate>("Plate 3");
  ASSERT_TRUE(first && second);

  ASSERT_TRUE(RunUntilExploded());
  const int blown = !first->gameObject()->activeSelf() + !second->gameObject()->activeSelf();
  EXPECT_EQ(blown, 1);
  Plate* survivor = first->gameObject()->activeSelf() ? first : second;
  ASSERT_TRUE(Bomb()->bombCollider && survivor->plateCollider);
  // Confirms the setup: without real contact with the survivor, a count of one would prove
  // nothing.
  EXPECT_TRUE(Bomb()->bombCollider->Overlaps(*survivor->plateCollider)) << "both plates touch the bomb";
  // Gives a bomb still in contact a few more steps in which it could take the second plate.
  Advance(0.1);
  EXPECT_TRUE(survivor->gameObject()->activeSelf());
  EXPECT_TRUE(InPlay(survivor));
  EXPECT_FALSE(survivor->cloneObj);
  EXPECT_EQ(Booms(), 1);
}

TEST_F(BombObstacleTest, ALiftedNailThatIsBlownAwayIsLiftedNoLonger) {
  // The third tap, at 1.3 s, lifts Nail 3 at (1.5, -2) after the carrier has been freed and while
  // the bomb is still falling. The two assertions before the blast make sure of that order.
  StartFile("levels/BombDrop.json", Taps(std::string(FreeTheCarrier) + "1.3 1.5 -2\n"));
  ASSERT_TRUE(RunUntilEntered());
  Nail* shared = Named<Nail>("Nail 3");
  ASSERT_NE(shared, nullptr);
  ASSERT_TRUE(RunUntil([shared] { return Board()->selectingNail.Get() == shared; }, 2)) << "lifted before the blast";
  ASSERT_FALSE(Bomb()->exploded);

  ASSERT_TRUE(RunUntilExploded());
  EXPECT_FALSE(Board()->selectingNail);
  EXPECT_FALSE(shared->isSelect);
  EXPECT_FALSE(shared->gameObject()->activeSelf());
}

// The carrier is held by an unremovable nail and need not leave; the plate that falls on its bomb is
// the last one that must.
TEST_F(BombObstacleTest, BlowingAwayTheLastPlateWins) {
  // Here the taps free the upper plate, not the carrier: the nail at (0, 3.15) holds Plate 2,
  // which then drops onto the bomb. The `true` on the other nail marks it as unremovable.
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{WithBomb(PlateAt(0, -1, 3.5f, 1.5f, 0), 0, -0.3f), PlateAt(0, 3, 3.5f, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(0, -0.85f, true), NailAt(0, 3.15f)};
  level.holeToolDatas = std::vector<HoleToolData>{HoleAt(-3, 4.5f)};
  Start(level, Taps(FreeTheCarrier));
  ASSERT_TRUE(RunUntilEntered());
  Plate* falling = Named<Plate>("Plate 2");
  ASSERT_NE(falling, nullptr);

  ASSERT_TRUE(RunUntilExploded());
  EXPECT_TRUE(Completed(falling));
  EXPECT_TRUE(Board()->isWon);
  EXPECT_TRUE(RunUntil([this] { return replay->Report().won; }, 3));
}

TEST_F(BombObstacleTest, AnUndoPutsBombPlateAndNailsBackAndTheBombGoesOffAgain) {
  LevelToolData level = BombDrop();
  // A plate far off that stays keeps the level from being won meanwhile.
  level.plateToolDatas->push_back(PlateAt(-2.5f, -4.2f, 2.5f, 1.5f, 2));
  level.nailToolDatas->push_back(NailAt(-2.5f, -4.05f));
  Start(level, Taps(FreeTheCarrier));
  ASSERT_TRUE(RunUntilEntered());
  Plate* carrier = Named<Plate>("Plate 1");
  Plate* touched = Named<Plate>("Plate 2");
  Nail* left = Named<Nail>("Nail 2");
  Nail* shared = Named<Nail>("Nail 3");
  ASSERT_TRUE(carrier && touched && left && shared);
  ASSERT_TRUE(RunUntilExploded());
  // Runs past the hiding of the bomb, so the undo has to bring back a bomb that is already
  // switched off and a burst that has been detached.
  Advance(BombObstacle::HideDelay + 0.2);
  BombObstacle* bomb = Bomb();
  ASSERT_FALSE(bomb->gameObject()->activeSelf());
  ASSERT_TRUE(touched->cloneObj && left->cloneObj);

  ASSERT_TRUE(Board()->Undo());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(bomb->exploded);
  EXPECT_TRUE(bomb->gameObject()->activeInHierarchy());
  EXPECT_EQ(bomb->animationState, BombObstacle::IdleState);
  ASSERT_TRUE(bomb->explodePs && bomb->idleLook);
  EXPECT_TRUE(bomb->idleLook->activeSelf());
  EXPECT_FALSE(bomb->explodePs->activeSelf());
  EXPECT_EQ(bomb->explodePs->parent(), bomb->gameObject());
  EXPECT_EQ(bomb->explodePs->transform()->localPosition(), (engine::Vec3{0, 0, 0}));

  EXPECT_TRUE(touched->gameObject()->activeSelf());
  EXPECT_TRUE(InPlay(touched));
  EXPECT_LT(Vec2::Distance(touched->transform()->position().xy(), {0, -2}), 0.05f);
  EXPECT_FALSE(touched->cloneObj) << "debris copies go with the undo";
  for (Nail* nail : {left, shared}) {
    EXPECT_TRUE(nail->gameObject()->activeSelf());
    EXPECT_FALSE(nail->cloneObj);
    // A nail must be tied to a hole again as well as shown, and the hole must lie exactly at the
    // nail's place.
    ASSERT_TRUE(nail->currentNailHole);
    EXPECT_EQ(nail->currentNailHole->transform()->position().xy(), nail->transform()->position().xy());
  }
  EXPECT_LT(Vec2::Distance(carrier->transform()->position().xy(), {0, 3}), 0.05f) << "back on its nail";

  // The same move again: the armed bomb blows the plate away once more.
  const double since = engine::Time::UnscaledTime() - *replay->enteredAt();
  // Tap times count from the moment the board was entered, so the time elapsed since then is
  // added: the same lift and drop follow 0.3 s and 0.8 s from now.
  replay->taps.push_back({since + 0.3, {0, 3.15f}});
  replay->taps.push_back({since + 0.8, {-3, 4.5f}});
  // Forgets the first blast's sound, so the count below covers the second alone.
  ClearSounds();
  ASSERT_TRUE(RunUntilExploded());
  EXPECT_FALSE(touched->gameObject()->activeSelf());
  EXPECT_TRUE(touched->cloneObj);
  EXPECT_EQ(Booms(), 1);
}

// A saw's piece takes over the bombs of the plate it was cut from through the same arming.
struct ArmingBoard : PlateGameControllerDesignMode {
  using PlateGameControllerDesignMode::ArmBombs;
};

TEST_F(BombObstacleTest, ABombHandedToANewCarrierIgnoresItsOldOneAndRidesOnTheNew) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{WithBomb(PlateAt(0, 3, 3.5f, 1.5f, 0), 0, 2.3f),
                                                    PlateAt(3, -2, 2, 1.5f, 0)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(0, 3.15f), NailAt(3, -1.85f)};
  level.holeToolDatas = std::vector<HoleToolData>{HoleAt(-3, 4.5f)};
  Start(level, Taps(FreeTheCarrier));
  ASSERT_TRUE(RunUntilEntered());
  // `ArmingBoard` is never instantiated: its using declaration only makes `ArmBombs` nameable
  // here, and the member pointer taken through it belongs to the base class. The running board
  // therefore has to be a `PlateGameControllerDesignMode`, which the cast checks by giving null
  // otherwise.
  auto* board = dynamic_cast<PlateGameControllerDesignMode*>(Board());
  Plate* first = Named<Plate>("Plate 1");
  Plate* next = Named<Plate>("Plate 2");
  ASSERT_TRUE(board && first && next && Bomb());
  auto* holder = Bomb()->GetComponentInParent<BombDesignHelper>();
  ASSERT_NE(holder, nullptr);
  (board->*(&ArmingBoard::ArmBombs))(next, {holder->gameObject()});
  EXPECT_EQ(holder->parentPlate.Get(), next);
  EXPECT_TRUE(holder->transform()->IsChildOf(next->transform()));
  // Taken after the handover, as the reference for showing that the bomb stays put while its old
  // carrier drops past.
  const Vec2 at = Bomb()->transform()->position().xy();

  // The old carrier falls through the bomb, which stays with its new one.
  ASSERT_TRUE(RunUntil([first] { return !first->gameObject()->activeSelf(); }, 6)) << "the old carrier fell away";
  EXPECT_FALSE(Bomb()->exploded);
  EXPECT_LT(Vec2::Distance(Bomb()->transform()->position().xy(), at), 0.1f);
  EXPECT_EQ(Booms(), 0);
}

}  // namespace
}  // namespace game
