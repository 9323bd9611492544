/*
 * Exercises a pool that hands out named objects, takes them back and reuses them instead of
 * building new ones. The fixture registers one factory under "screw" and keeps two tallies: how
 * often the factory ran, and how often a component on its objects was enabled. Comparing the two
 * tells a reused object from a new one. The last tests cover objects lost with their scene and
 * requests the pool must refuse.
 */
#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Shared by all counter components, so it has to be reset for each test.
int g_enables = 0;

class EnableCounter : public Component {
 protected:
  void OnEnable() override { ++g_enables; }
};

class ObjectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_enables = 0;
    pool.Register("screw", [this](GameObject* parent) {
      // Counts factory runs only; a spawn served from the pool leaves it unchanged.
      ++made;
      GameObject* go = GameObject::Create("screw", parent);
      go->AddComponent<EnableCounter>();
      return go;
    });
  }

  ObjectPool pool;
  int made = 0;
};

TEST_F(ObjectPoolTest, DespawnedObjectsAreReusedAndEnabledAgain) {
  GameObject* board = GameObject::Create("board");
  GameObject* first = pool.Spawn("screw", board, {1, 2, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), board);
  EXPECT_EQ(first->transform()->position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(pool.ActiveCount("screw"), 1u);
  EXPECT_EQ(g_enables, 1);

  EXPECT_TRUE(pool.Despawn(first));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.InactiveCount("screw"), 1u);
  // A second despawn must be refused, or the same object could be parked twice and handed to two
  // callers.
  EXPECT_FALSE(pool.Despawn(first)) << "already back in the pool";

  GameObject* again = pool.Spawn("screw", nullptr, {3, 4, 0});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_EQ(again->transform()->position(), (Vec3{3, 4, 0}));
  // Two spawns give two enables but one factory run: reuse switches the parked object on again,
  // with the new parent and position applied.
  EXPECT_EQ(g_enables, 2);
  EXPECT_EQ(made, 1);
}

TEST_F(ObjectPoolTest, PrewarmedObjectsServeTheFirstSpawns) {
  pool.Prewarm("screw", 3);
  EXPECT_EQ(pool.InactiveCount("screw"), 3u);
  for (int i = 0; i < 3; ++i) pool.Spawn("screw", nullptr, {});
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.InactiveCount("screw"), 0u);
  EXPECT_EQ(pool.ActiveCount("screw"), 3u);
  // The three prewarmed objects are used up, so this fourth spawn has to call the factory.
  pool.Spawn("screw", nullptr, {});
  EXPECT_EQ(made, 4);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWithTheirSceneAreForgotten) {
  SceneManager::SetBuildList({"Level", "Other"});
  SceneManager::RegisterBuilder("Level", [] {});
  SceneManager::RegisterBuilder("Other", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  // One object is parked and one left active, so the scene change has to clear both counts.
  GameObject* parked = pool.Spawn("screw", nullptr, {});
  pool.Spawn("screw", nullptr, {});
  pool.Despawn(parked);

  ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
  EXPECT_EQ(pool.InactiveCount("screw"), 0u);
  EXPECT_EQ(pool.ActiveCount("screw"), 0u);
  GameObject* fresh = pool.Spawn("screw", nullptr, {});  // ASan reports it if the old one is handed out
  ASSERT_NE(fresh, nullptr);
  // Two were built in the first scene and one in the second; a count of 2 would mean a destroyed
  // object had been reused.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(fresh->scene(), &SceneManager::GetActiveScene());
}

TEST_F(ObjectPoolTest, RefusesUnknownNamesAndStrangers) {
  EXPECT_EQ(pool.Spawn("bolt", nullptr, {}), nullptr);
  EXPECT_EQ(CountLogged(LogLevel::Error, "ObjectPool: nothing is registered as 'bolt'"), 1);
  // This object did not come from the pool, so Despawn must return false and leave it active.
  GameObject* stranger = GameObject::Create("stranger");
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_TRUE(stranger->activeSelf());
}

}  // namespace
}  // namespace engine
