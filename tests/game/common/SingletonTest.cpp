/*
 * Checks how a component built on Singleton claims its single slot, keeps it and gives it up.
 * ScoreKeeper counts in g_initialised the wakes that won the slot, and the fixture sets that count
 * back to zero before each test. The tests create game objects, read Instance() right after
 * AddComponent, and go on through a duplicate, a destroyed holder and the flag that keeps an
 * object across scene loads.
 */
#include "game/common/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

namespace game {
namespace {

int g_initialised = 0;

class ScoreKeeper : public Singleton<ScoreKeeper> {
 protected:
  void Awake() override {
    Singleton::Awake();
    // Asked only after the base Awake has run, so set-up placed behind this test is skipped for a
    // second keeper.
    if (!IsDuplicate()) ++g_initialised;
  }
};

class SingletonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_initialised = 0;
  }
};

TEST_F(SingletonTest, AbsentUntilTheFirstObjectWakes) {
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
  ScoreKeeper* keeper = engine::GameObject::Create("keeper")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), keeper);
  EXPECT_EQ(g_initialised, 1);
}

TEST_F(SingletonTest, SecondObjectDestroysItselfAndFirstStaysRegistered) {
  ScoreKeeper* first = engine::GameObject::Create("first")->AddComponent<ScoreKeeper>();
  engine::GameObject* secondObject = engine::GameObject::Create("second");
  secondObject->AddComponent<ScoreKeeper>();
  // Taken while the object still exists, so it can be tested after Frame() where a raw pointer
  // would dangle.
  const engine::Handle<engine::GameObject> second(secondObject);

  EXPECT_EQ(ScoreKeeper::Instance(), first);
  EXPECT_EQ(g_initialised, 1) << "the doomed duplicate must not initialise";
  EXPECT_TRUE(second) << "the duplicate goes with the deferred destroys";
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(ScoreKeeper::Instance(), first);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndNextObjectRegisters) {
  engine::GameObject* firstObject = engine::GameObject::Create("first");
  firstObject->AddComponent<ScoreKeeper>();
  engine::Object::DestroyImmediate(firstObject);
  EXPECT_EQ(ScoreKeeper::Instance(), nullptr);

  ScoreKeeper* next = engine::GameObject::Create("next")->AddComponent<ScoreKeeper>();
  EXPECT_EQ(ScoreKeeper::Instance(), next);
  EXPECT_EQ(g_initialised, 2);
}

TEST_F(SingletonTest, BuilderFlagKeepsTheObjectAcrossSceneLoads) {
  // The flag is set inside the builder because AddComponent on an object from Create wakes the
  // component before the caller could set it.
  engine::GameObject* kept = engine::GameObject::Instantiate(
      "kept", [](engine::GameObject& go) { go.AddComponent<ScoreKeeper>()->dontDestroyOnLoad = true; });
  EXPECT_TRUE(engine::SceneManager::IsDontDestroyOnLoad(kept));

  engine::GameObject* other = engine::GameObject::Create("other");
  engine::Object::DestroyImmediate(kept);
  // The first keeper is gone by now, so this one is no duplicate and only its own flag counts.
  other->AddComponent<ScoreKeeper>();
  EXPECT_FALSE(engine::SceneManager::IsDontDestroyOnLoad(other)) << "the flag is per object";
}

}  // namespace
}  // namespace game
