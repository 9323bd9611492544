/*
 * Checks that ice blocks taps on what lies beneath it, cracks one stage for each new plate that
 * falls into it, and shatters on the plate after the last stage. The level tests play timed taps
 * and look at the block between the moves, then undo moves or play on to a win. The bare-world
 * tests build a block with a chosen number of stages and move plate-tagged bodies in and out of
 * it. Both follow currentBrokeLevel, which starts at -1 and goes up by one per counted plate, and
 * the sounds played.
 */
#include "game/obstacles/FrozenObstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/IceTemplates.h"
#include "content/TapScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Nail.h"
#include "game/board/RecordDataSceneObject.h"
#include "game/board/UndoController.h"
#include "game/common/GameConstant.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"
#include "support/Made.h"

namespace game {
namespace {

using engine::Vec2;

// levels/IceBlock.json: four plates in a column at x 1.8, each on one nail (y 4.5, 2.9, 1.3, -0.3),
// fall through a block of ice at (0, -2.6), 7.4 x 1.8, when their nail goes to a hole on the left
// (x -3.3; y 1.4, 2.6, 3.8, 5). A fifth plate lies under the ice on nails (-2.9, -2.6) and
// (-1.1, -2.6); a free hole waits at (0, -4.8).
class FrozenIceLevel : public testing_support::LevelSceneTest {
 protected:
  // Returns the first block found, or null if the scene has none. The level has a single block, so
  // the order of the search does not matter.
  static FrozenObstacle* Ice() {
    const auto blocks = engine::SceneManager::FindObjectsOfType<FrozenObstacle>(true);
    return blocks.empty() ? nullptr : blocks.front();
  }
  // The tolerance of 0.05 is tight on purpose: a nail counts as being in a place only when it sits
  // there. Null means that no nail does.
  static Nail* NailNear(Vec2 at) {
    for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(false)) {
      if (Vec2::Distance(nail->transform()->position().xy(), at) < 0.05f) return nail;
    }
    return nullptr;
  }
  // Runs until `seconds` after the level's entry.
  void RunToLevelTime(double seconds) {
    ASSERT_TRUE(replay->enteredAt());
    const double until = *replay->enteredAt() + seconds;
    RunUntil([until] { return engine::Time::UnscaledTime() >= until; }, seconds + 5);
  }
  // Counts over the whole list of played sounds, so the number grows from stage to stage: 1, 2,
  // then 3 cracks.
  int Played(SoundEnum which) const { return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), which)); }
  // Six pairs of taps, a nail and then a hole. The first pair is swallowed by the ice, so five
  // moves count. The column is emptied from the bottom up, which keeps the way down clear for the
  // next plate. The last pair repeats the first once the ice has gone.
  static std::vector<content::Tap> Taps() {
    return {
        {0.5, {-1.1f, -2.6f}}, {1.0, {0, -4.8f}},  // under the ice: nothing
        {1.5, {1.8f, -0.3f}},  {2.0, {-3.3f, 1.4f}}, {3.5, {1.8f, 1.3f}}, {4.0, {-3.3f, 2.6f}},
        {5.5, {1.8f, 2.9f}},   {6.0, {-3.3f, 3.8f}}, {7.5, {1.8f, 4.5f}}, {8.0, {-3.3f, 5}},
        {10.0, {-1.1f, -2.6f}}, {10.5, {0, -4.8f}},  // the ice has gone: the nail moves
    };
  }
};

TEST_F(FrozenIceLevel, IceSwallowsTapsCracksOncePerPlateAndShattersForGood) {
  StartFile("levels/IceBlock.json", Taps());
  ASSERT_TRUE(RunUntilEntered());
  FrozenObstacle* ice = Ice();
  ASSERT_NE(ice, nullptr);
  EXPECT_FALSE(ice->isDesign());
  ASSERT_EQ(ice->brokeObject.size(), 3u);
  ASSERT_NE(ice->boxCollider.Get(), nullptr);
  EXPECT_EQ(ice->boxCollider->size(), (Vec2{7.4f, 1.8f})) << "the collider takes the stored size";

  // Lies after the two taps on the ice at 0.5 and 1.0 and before the first real move at 1.5.
  RunToLevelTime(1.4);
  EXPECT_EQ(replay->Report().moves, 0);
  EXPECT_EQ(pops(), 0) << "the nail under the ice was never lifted";
  EXPECT_NE(NailNear({-1.1f, -2.6f}), nullptr);
  EXPECT_EQ(ice->currentBrokeLevel, -1) << "the plate lying under the ice from the start is no bump";

  // Each falling plate shows the next crack, and only that one.
  const double bumped[] = {3.4, 5.4, 7.4};
  for (int stage = 0; stage < 3; ++stage) {
    RunToLevelTime(bumped[stage]);
    SCOPED_TRACE("after plate " + std::to_string(stage + 1));
    EXPECT_EQ(ice->currentBrokeLevel, stage);
    // The stage doubles as the index of the visible picture: at stage 1 only brokeObject[1] is
    // active, and the picture before it is off again.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ice->brokeObject[static_cast<size_t>(k)]->activeSelf(), k == stage);
    EXPECT_EQ(Played(SoundEnum::ICE_CRACK), stage + 1);
    EXPECT_TRUE(ice->gameObject()->activeSelf());
  }

  RunToLevelTime(9.9);
  EXPECT_FALSE(ice->gameObject()->activeSelf()) << "the fourth plate shatters the ice";
  // Four different plates are remembered: three for the cracks and one for the shatter. The plate
  // that lay under the ice is not among them.
  EXPECT_EQ(ice->collisionPlate.size(), 4u);
  EXPECT_EQ(Played(SoundEnum::ICE_SHATTER), 1);
  ASSERT_NE(ice->brokePs.Get(), nullptr);
  // The block is deactivated on shattering, which would switch off its children too, so the
  // particles have to be detached to go on playing.
  EXPECT_EQ(ice->brokePs->transform()->parent(), nullptr) << "the shards stay when the block goes";
  EXPECT_TRUE(IsPlaying(ice->brokePs.Get()));

  RunToLevelTime(12);
  EXPECT_EQ(replay->Report().moves, 5);
  EXPECT_NE(NailNear({0, -4.8f}), nullptr) << "the nail that was under the ice moved";

  // No undo brings the block back: it has no recorder, and the board's snapshots hold none of it.
  EXPECT_EQ(ice->gameObject()->GetComponentInChildren<RecordDataSceneObject>(true), nullptr);
  UndoController* undo = UndoController::Instance();
  ASSERT_NE(undo, nullptr);
  for (const auto& recorder : undo->recordDataSceneObjects) {
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->transform()->IsChildOf(ice->transform()) || recorder->gameObject() == ice->gameObject());
  }
  // The first undo returns the nail from under the ice, the second the nail of the fourth plate.
  // The second one takes back the move that broke the block, and still the block must stay
  // inactive.
  ASSERT_TRUE(undo->Undo());
  ASSERT_TRUE(undo->Undo());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(ice->gameObject()->activeSelf());
  EXPECT_NE(NailNear({-1.1f, -2.6f}), nullptr) << "the last move is taken back";
  EXPECT_NE(NailNear({1.8f, 4.5f}), nullptr) << "and the one before, which let the top plate fall";
  EXPECT_EQ(ice->currentBrokeLevel, 3);
}

TEST_F(FrozenIceLevel, TheIceLevelIsWonOnceTheIceHasGone) {
  std::string text, error;
  ASSERT_TRUE(LevelDescriptionIO::ReadBytes(DataFile("levels/IceBlock.taps"), text, &error)) << error;
  std::vector<content::Tap> taps;
  ASSERT_TRUE(content::ParseTaps(text, taps, &error)) << error;
  StartFile("levels/IceBlock.json", taps);
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 40));
  const content::LevelReport report = replay->Report();
  EXPECT_TRUE(report.won);
  // One move for each of the four single-nail plates in the column and two for the plate under the
  // ice, which hangs on two nails: 4 + 2 = 6.
  EXPECT_EQ(report.moves, 6);
  EXPECT_EQ(report.platesCompleted, 5);

  // Without the ice gone the plate under it cannot be freed.
  Restart();
  // Taps 6 and 7 are the fourth pair; the end of the range is not erased. Only three plates fall
  // then, enough for three cracks but not for the shatter.
  taps.erase(taps.begin() + 6, taps.begin() + 8);  // the fourth plate stays, so the ice holds
  StartFile("levels/IceBlock.json", taps);
  // This run cannot be won, so the time limit has to end it, well within the 40 s allowed below.
  replay->timeLimit = 15;
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 40));
  EXPECT_FALSE(replay->Report().won);
  // Of the six moves one was erased, and the two for the nails under the ice are swallowed, which
  // leaves three.
  EXPECT_EQ(replay->Report().moves, 3);
}

// A block from the template in a bare world: a plate-tagged body is moved in and out of it.
class FrozenObstacleTest : public testing_support::BoardTest {
 protected:
  // UpdateSize must follow the change of the renderer's size to carry it over to the rest of the
  // block. Pictures are dropped from the end, so the first ones stay, and asking for more than the
  // template has adds none. Design mode is switched off last, since a block in design mode ignores
  // plates.
  FrozenObstacle* MakeIce(int stages) {
    engine::GameObject* go = content::BuildIceBlock(nullptr);
    auto* ice = testing_support::Made(go->GetComponent<FrozenObstacle>());
    ice->mainRenderer->size = {2, 1};
    ice->UpdateSize();
    while (static_cast<int>(ice->brokeObject.size()) > stages) ice->brokeObject.pop_back();
    ice->SetIsDesign(false);
    return ice;
  }
  // The tag marks the body as a plate for the ice. Gravity is off, so it moves only where a test
  // puts it.
  engine::GameObject* MakePlate(Vec2 at) {
    engine::GameObject* go = engine::GameObject::Create("Plate");
    go->SetTag(std::string(GameConstant::Tag::Plate));
    go->SetLayer(BoardLayers::PlateLayer(3));
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return go;
  }
  // One full pass: into the block for three frames, then out to x 5, well clear of it, for three
  // more. Leaving matters, because a plate that stayed inside could not enter again on a later
  // bump.
  void Bump(engine::GameObject* plate) {
    plate->GetComponent<engine::Rigidbody2D>()->SetPosition({0, 0});
    for (int i = 0; i < 3; ++i) Frame();
    plate->GetComponent<engine::Rigidbody2D>()->SetPosition({5, 0});
    for (int i = 0; i < 3; ++i) Frame();
  }
};

TEST_F(FrozenObstacleTest, EachPlateCountsOnceAndOneMoreThanTheStagesShatters) {
  struct Case {
    int stages;
    std::vector<int> bumps;  // which plate bumps, in order
    // The expected currentBrokeLevel. For bumps 0, 1, 0, 2 it goes from -1 to 0, 1, stays at 1 for
    // the repeat, and ends at 2. A block shatters when the level reaches its number of stages, so
    // with no stages that happens at level 0.
    int level;
    bool shattered;
  };
  const Case cases[] = {
      {3, {0, 0, 0}, 0, false},      // the same plate again and again is one bump
      {3, {0, 1, 0, 2}, 2, false},
      {3, {0, 1, 2, 3}, 3, true},
      {0, {0}, 0, true},             // no crack pictures: the first bump shatters
      {1, {0, 1, 2}, 1, true},       // nothing after the shatter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stages " + std::to_string(c.stages) + ", bumps " + std::to_string(c.bumps.size()));
    FrozenObstacle* ice = MakeIce(c.stages);
    std::vector<engine::GameObject*> plates;
    for (int i = 0; i < 4; ++i) plates.push_back(MakePlate({5, 0}));
    for (int i = 0; i < 3; ++i) Frame();
    // Drops anything played while the objects were set up, so the list compared below holds only
    // the sounds of the bumps.
    ClearSounds();
    for (int who : c.bumps) Bump(plates[static_cast<size_t>(who)]);
    EXPECT_EQ(ice->currentBrokeLevel, c.level);
    EXPECT_EQ(ice->gameObject()->activeSelf(), !c.shattered);
    // An unbroken block has cracked level + 1 times, as levels start at 0: level 2 means three
    // cracks. A shattered one has cracked once per stage, and the last bump plays the shatter
    // sound instead.
    const int cracks = c.shattered ? c.stages : c.level + 1;
    std::vector<std::string> expected(static_cast<size_t>(cracks), "ICE_CRACK");
    if (c.shattered) expected.emplace_back("ICE_SHATTER");
    EXPECT_EQ(sounds(), expected);
    for (engine::GameObject* plate : plates) engine::Object::DestroyImmediate(plate);
    // After a shatter the particles are no longer a child of the block and would outlive it into
    // the next case. This has to come before the block is destroyed, as the reference is read from
    // it.
    if (ice->brokePs) engine::Object::DestroyImmediate(ice->brokePs.Get());
    engine::Object::DestroyImmediate(ice->gameObject());
  }
}

TEST_F(FrozenObstacleTest, WhileDesignedItFollowsItsSizeAndIgnoresPlates) {
  FrozenObstacle* ice = MakeIce(3);
  ice->SetIsDesign(true);
  engine::GameObject* plate = MakePlate({5, 0});
  Frame();
  // UpdateSize is not called here: the collider and the overlays have to pick up the new size by
  // themselves during the frames that Bump runs.
  ice->mainRenderer->size = {3, 0.5f};
  Bump(plate);
  EXPECT_EQ(ice->currentBrokeLevel, -1);
  EXPECT_EQ(ice->boxCollider->size(), (Vec2{3, 0.5f}));
  for (const auto& overlay : ice->followSizeSprites) EXPECT_EQ(overlay->size, (Vec2{3, 0.5f}));
}

}  // namespace
}  // namespace game
