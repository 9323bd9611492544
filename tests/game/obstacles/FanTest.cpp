/*
 * Checks how fans, wind zones and area forces push physics bodies, first in a played level and
 * then in a bare world without gravity. The level tests start a level with optional timed taps,
 * run frames until a given time after entry, and compare the plate's position and rotation with
 * what the push should cause. They also ask a holder directly for its push per step. The
 * bare-world tests build bodies and force sources from the templates, run a fixed number of frames
 * and read the velocities, which with gravity off can only come from pushes.
 */
#include "game/obstacles/FanHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/FanTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/UndoController.h"
#include "game/obstacles/AreaForceZone.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/Windzone2D.h"
#include "support/LevelSceneTest.h"
#include "support/Made.h"

namespace game {
namespace {

using engine::Vec2;

// levels/FanPlates.json: a 4 x 1.5 plate at (0, 2.5) on nails (-1.4, 2.5) and (1.4, 2.5) with a fan at
// each end blowing right; a 3 x 1.5 plate at (0, -1.5) on nails (-0.9, -1.5) and (0.9, -1.5) with one
// fan on its top edge blowing up. Free holes at (±3, 4.8) and (±3, -4.5).
class FanLevel : public testing_support::LevelSceneTest {
 protected:
  // The two plates of the level are centred 4 units apart, so a radius of 0.6 cannot match both,
  // yet still finds a plate that has shifted a little on its nails. Returns null if none is that
  // close.
  static Plate* PlateNear(Vec2 at) {
    for (Plate* plate : engine::SceneManager::FindObjectsOfType<Plate>(false)) {
      if (Vec2::Distance(plate->transform()->position().xy(), at) < 0.6f) return plate;
    }
    return nullptr;
  }
  // Time counts from the level's entry, not from the last call, so calls do not add up, and a time
  // already passed ends the run at once. The level must have been entered. A failed assertion here
  // leaves only this helper, not the calling test.
  void RunToLevelTime(double seconds) {
    ASSERT_TRUE(replay->enteredAt());
    const double until = *replay->enteredAt() + seconds;
    RunUntil([until] { return engine::Time::UnscaledTime() >= until; }, seconds + 5);
  }
};

TEST_F(FanLevel, APlateWithTwoFansGetsOnePushAtTheirMidpointAndStillHangs) {
  StartFile("levels/FanPlates.json");
  ASSERT_TRUE(RunUntilEntered());
  Plate* top = PlateNear({0, 2.5f});
  ASSERT_NE(top, nullptr);
  const auto holders = top->gameObject()->GetComponentsInChildren<FanHolder>();
  ASSERT_EQ(holders.size(), 1u) << "one holder for all fans of a plate";
  const FanHolder* holder = holders.front();
  ASSERT_EQ(holder->fans.size(), 2u);
  EXPECT_EQ(holder->target.Get(), top->GetComponent<engine::Rigidbody2D>());
  EXPECT_FLOAT_EQ(holder->target->angularDrag(), FanHolder::AngularDrag);
  // Hidden markers must be part of the search, hence the true argument; the loop would otherwise
  // miss the very objects it checks.
  for (const FanDesignHelper* marker : top->gameObject()->GetComponentsInChildren<FanDesignHelper>(true)) {
    EXPECT_FALSE(marker->gameObject()->activeSelf()) << "the placeholder is hidden";
    EXPECT_FALSE(marker->selectBox->enabled());
  }

  // Both are filled in by StepPush and are read only after it has returned true.
  Vec2 push, at;
  ASSERT_TRUE(holder->StepPush(0.02f, push, at));
  EXPECT_LT(Vec2::Distance(at, {0, 2.5f}), 0.1f) << "at the midpoint of the two fans";
  // The push belongs to one step of 0.02 s: the template's force times 0.02 times StepFactor. Two
  // fans adding up would give twice this and fail the check below.
  const Vec2 expected = content::FanTemplateValues::force * (0.02f * FanHolder::StepFactor);
  EXPECT_NEAR(push.x, expected.x, 1e-4f) << "one push, not one per fan";
  EXPECT_NEAR(push.y, expected.y, 1e-4f);

  // The lower plate's fan, on its top edge, blows up.
  Plate* lower = PlateNear({0, -1.5f});
  ASSERT_NE(lower, nullptr);
  const FanHolder* up = lower->GetComponentInChildren<FanHolder>();
  ASSERT_NE(up, nullptr);
  ASSERT_TRUE(up->StepPush(0.02f, push, at));
  EXPECT_NEAR(push.x, 0, 1e-4f);
  // This fan is turned by 90 degrees, so the length that lay along x for the upper plate now lies
  // along y. That is why push.y is held against expected.x.
  EXPECT_NEAR(push.y, expected.x, 1e-4f);

  RunToLevelTime(4);
  EXPECT_TRUE(top->gameObject()->activeSelf());
  const Vec2 drift = top->transform()->position().xy() - Vec2{0, 2.5f};
  EXPECT_GT(drift.x, 0) << "pushed the fans' way";
  EXPECT_LT(drift.Length(), 0.3f) << "and still on both nails";
  EXPECT_NEAR(top->transform()->rotation(), 0, 3);
}

TEST_F(FanLevel, OnOneNailTheFannedPlateSwingsAndAnUndoPutsItBackWithItsFans) {
  // Two taps make one move: the left nail is lifted at 0.5 s and set into the free hole at 1.0 s,
  // which leaves the plate on its right nail.
  StartFile("levels/FanPlates.json", {{0.5, {-1.4f, 2.5f}}, {1.0, {-3, 4.8f}}});
  ASSERT_TRUE(RunUntilEntered());
  Plate* top = PlateNear({0, 2.5f});
  ASSERT_NE(top, nullptr);
  RunToLevelTime(10);
  ASSERT_EQ(replay->Report().moves, 1);
  // Left hanging from its right end, it would come to rest straight down (90). The push to the right
  // holds it off that by about the angle whose tangent is push over weight: 15 N on 44.7 N is 18.5.
  const float hanging = top->transform()->rotation();
  // The expected rest is 90 + 18.5 = 108.5 degrees. The lower bound of 100 rules out a plate that
  // hangs straight down as if no fan were blowing.
  EXPECT_GT(hanging, 100);
  EXPECT_LT(hanging, 115);
  EXPECT_TRUE(top->gameObject()->activeSelf());

  UndoController* undo = UndoController::Instance();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->Undo());
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_LT(Vec2::Distance(top->transform()->position().xy(), {0, 2.5f}), 0.3f);
  EXPECT_NEAR(top->transform()->rotation(), 0, 3) << "back on both nails";
  // The holder is looked up again from the plate, so the checks cover what the plate carries after
  // the undo.
  const FanHolder* holder = top->GetComponentInChildren<FanHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->fans.size(), 2u);
  for (const auto& fan : holder->fans) {
    ASSERT_TRUE(fan);
    EXPECT_NEAR(fan->transform()->rotation(), 0, 1e-3f) << "each fan still blows right";
  }
}

// Bodies in a bare world, without gravity, pushed by the templates.
class PushTest : public testing_support::PhysicsTest {
 protected:
  // A 1 x 1 box with gravity scale 0, so it stays at rest until something pushes it. The layer
  // matters because the zones choose their bodies by it.
  static engine::Rigidbody2D* Body(Vec2 at, int layer) {
    engine::GameObject* go = engine::GameObject::Create("Body");
    go->SetLayer(layer);
    go->transform()->SetPosition({at, 0});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return body;
  }
  // With a null body the holder gets no parent and so has nothing to push. The fans are entered in
  // holder->fans by hand, the first at x -0.5 and later ones at 0.5, so two fans have their
  // midpoint at x 0.
  static FanHolder* FannedBody(engine::Rigidbody2D* body, int fans) {
    FanHolder* holder = testing_support::Made(content::BuildFanHolder(body ? body->gameObject() : nullptr)->GetComponent<FanHolder>());
    for (int i = 0; i < fans; ++i) {
      engine::GameObject* fan = content::BuildFan(holder->gameObject());
      fan->transform()->SetPosition({i == 0 ? -0.5f : 0.5f, 0, 0});
      holder->fans.emplace_back(fan->GetComponent<Fan>());
    }
    return holder;
  }
  // Simulates one second at any rate: 30 frames of 1/30 s or 120 frames of 1/120 s.
  void RunSecond(int framesPerSecond) {
    for (int i = 0; i < framesPerSecond; ++i) Frame(1.0 / framesPerSecond);
  }
};

TEST_F(PushTest, FanAndWindPushTheSameAtAnyFrameRate) {
  const int plateLayer = BoardLayers::PlateLayer(2);
  struct Source {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // body as their argument.
    void (*make)(engine::Rigidbody2D* body);
  };
  const Source sources[] = {
      {"fan", [](engine::Rigidbody2D* body) { FannedBody(body, 1); }},
      {"wind", [](engine::Rigidbody2D*) { content::BuildWindzone(nullptr); }},
  };
  for (const Source& source : sources) {
    std::vector<Vec2> velocities;
    for (int fps : {30, 120}) {
      SCOPED_TRACE(std::string(source.name) + " at " + std::to_string(fps));
      // Every pass needs a fresh world. The test framework has already called SetUp once and calls
      // TearDown at the end, so tearing down first keeps the two calls paired.
      TearDown();
      SetUp();
      BoardLayers::InstallPhysicsLayers();
      engine::Rigidbody2D* body = Body({0, 0}, plateLayer);
      source.make(body);
      RunSecond(fps);
      velocities.push_back(body->velocity());
    }
    SCOPED_TRACE(source.name);
    // Two bodies at rest would agree as well, so some speed is required first. The tolerance below
    // is relative, 0.5 percent: a speed of 2 may differ by 0.01.
    EXPECT_GT(velocities[0].x, 0.05f);
    EXPECT_NEAR(velocities[0].x, velocities[1].x, velocities[0].x * 0.005f);
    EXPECT_NEAR(velocities[0].y, velocities[1].y, 1e-3f);
  }
}

// Covers both halves of the condition: a body with no fans, and two fans with no body.
TEST_F(PushTest, AHolderWithoutFansOrWithoutABodyPushesNothing) {
  engine::Rigidbody2D* bare = Body({0, 0}, 0);
  FanHolder* empty = FannedBody(bare, 0);
  FanHolder* loose = FannedBody(nullptr, 2);
  Frame();
  Vec2 push, at;
  EXPECT_FALSE(empty->StepPush(0.02f, push, at));
  EXPECT_FALSE(loose->StepPush(0.02f, push, at));
  EXPECT_EQ(loose->target.Get(), nullptr);
  RunSecond(60);
  EXPECT_EQ(bare->velocity(), (Vec2{0, 0}));
  EXPECT_NE(bare->angularDrag(), FanHolder::AngularDrag) << "no fan, no calmer spin";
}

TEST_F(PushTest, AWindAreaPushesOnlyItsLayersAndNeverAnIgnoredObject) {
  BoardLayers::InstallPhysicsLayers();
  engine::GameObject* zone = content::BuildWindzone(nullptr);
  auto* wind = testing_support::Made(zone->GetComponent<Windzone2D>());
  engine::Rigidbody2D* plate = Body({-1, 0}, BoardLayers::PlateLayer(1));
  engine::Rigidbody2D* ignored = Body({0, 0}, BoardLayers::PlateLayer(5));
  engine::Rigidbody2D* other = Body({1, 0}, BoardLayers::Nail);
  wind->ignoredObjects.emplace_back(ignored->gameObject());
  // A collider on a pushed layer but without a Rigidbody2D: the zone has to pass over it and not
  // count it in cacheRb.
  engine::GameObject* fixed = engine::GameObject::Create("NoBody");
  fixed->SetLayer(BoardLayers::PlateLayer(1));
  fixed->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  zone->transform()->SetRotation(90);  // its right axis points up
  RunSecond(60);
  EXPECT_GT(plate->velocity().y, 0.05f);
  EXPECT_NEAR(plate->velocity().x, 0, 1e-3f);
  EXPECT_EQ(ignored->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(other->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(wind->cacheRb.size(), 1u) << "only the pushed body is remembered";
}

TEST_F(PushTest, AnAreaForceLiftsStraightUpHoweverItsParentTurns) {
  BoardLayers::InstallPhysicsLayers();
  engine::GameObject* turned = engine::GameObject::Create("Turned");
  // If the angle followed the parent, the lift would lean 40 degrees aside and show up in the x
  // velocity. It has to stay at 90 in the world.
  turned->transform()->SetRotation(40);
  engine::GameObject* zone = content::BuildAreaForceZone(turned);
  auto* area = testing_support::Made(zone->GetComponent<AreaForceZone>());
  area->drag = 0;
  engine::Rigidbody2D* plate = Body({0, 0}, BoardLayers::PlateLayer(3));
  engine::Rigidbody2D* nail = Body({0.5f, 0}, BoardLayers::Nail);
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(area->forceAngle, 90, 1e-3f);
  EXPECT_GT(plate->velocity().y, 1);
  EXPECT_NEAR(plate->velocity().x, 0, 1e-2f);
  EXPECT_EQ(nail->velocity(), (Vec2{0, 0})) << "masked out";
  ASSERT_EQ(area->_targets.size(), 1u);

  // The body is moved far out of the zone and gets three frames for the exit to be noticed. Only
  // then is its velocity taken, which must stay exactly equal for ten more frames, as neither
  // gravity nor a push acts on it.
  plate->SetPosition({20, 0});
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(area->_targets.empty()) << "a body that left is pushed no more";
  const Vec2 left = plate->velocity();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(plate->velocity(), left);
}

}  // namespace
}  // namespace game
