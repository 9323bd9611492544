/*
 * Checks that loading a scene destroys the objects of the old one, spares those marked to survive,
 * and refuses names outside the build list. The fixture lists two scenes whose builders each
 * create one root with a Counter, so destroyed roots can be tallied. LoadSceneNow sets the
 * starting scene, while LoadScene is followed by a frame before the result is examined.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  // Static, so the tally can still be read after the components are gone.
  static inline int destroyed = 0;

 protected:
  void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Counter::destroyed = 0;
    SceneManager::SetBuildList({"Loading", "Game"});
    SceneManager::RegisterBuilder("Loading", [] { GameObject::Create("loadingRoot")->AddComponent<Counter>(); });
    SceneManager::RegisterBuilder("Game", [] { GameObject::Create("gameRoot")->AddComponent<Counter>(); });
  }
};

TEST_F(SceneTest, LoadingReplacesTheSceneAndKeepsSurvivors) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Loading"));
  GameObject* manager = GameObject::Create("manager");
  GameObject* managerChild = GameObject::Create("child", manager);
  SceneManager::DontDestroyOnLoad(managerChild);  // the whole root goes along
  // A handle, not a raw pointer, because it must be tested after its object has been destroyed.
  Handle<GameObject> loadingRoot(GameObject::Find("loadingRoot"));
  ASSERT_TRUE(loadingRoot);

  EXPECT_TRUE(SceneManager::LoadScene("Game"));
  Frame();
  EXPECT_FALSE(loadingRoot);
  // Only loadingRoot carried a Counter in the old scene; the manager objects have none.
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_NE(GameObject::Find("gameRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("manager"), manager);
  EXPECT_TRUE(SceneManager::IsDontDestroyOnLoad(managerChild));
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndLogged) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Loading"));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
  EXPECT_EQ(CountLogged(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not in the build list"), 1);
}

}  // namespace
}  // namespace engine
