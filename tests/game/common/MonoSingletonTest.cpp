/*
 * Tests the singleton component base through a probe type: how an instance gets registered, what
 * is logged when there are none or too many, and what clears it. The moment of waking matters
 * throughout. Objects made by Place wake at once and register, while those built inside an
 * Instantiate callback are still asleep, which lets a test look up existing but unregistered ones.
 */
#include "game/common/MonoSingleton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

namespace Quarn::Common {
namespace {

// Counts the probe's Init calls across all instances; SetUp sets it back to 0.
int g_inits = 0;

class ConnectionProbe : public MonoSingleton<ConnectionProbe> {
 public:
  static constexpr const char* TypeName = "ConnectionProbe";

 protected:
  void Init() override { ++g_inits; }
};

using engine::LogLevel;

class MonoSingletonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_inits = 0;
  }
  static ConnectionProbe* Place(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<ConnectionProbe>();
  }
};

// Compared with the log literally. Messages from Instance have no colon after the bracket, those
// from CreateInstance do.
const std::string kNotCreated = "[MonoSingleton] You are trying to get not created instance of ConnectionProbe";
const std::string kMoreThanOne =
    "[MonoSingleton] Something went really wrong - there should never be more than 1 ConnectionProbe!";
const std::string kAlreadyExisting =
    "[MonoSingleton]: You trying to create instance of ConnectionProbe, but it is already existing!";
const std::string kCreateMoreThanOne =
    "[MonoSingleton]: Something went really wrong - there should never be more than 1 ConnectionProbe!";

// Once an instance is registered, a second CreateInstance returns it without logging or running
// Init again.
TEST_F(MonoSingletonTest, CreateInstanceMakesAnObjectNamedAfterTheTypeOnce) {
  ConnectionProbe* made = ConnectionProbe::CreateInstance(false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "ConnectionProbe");
  EXPECT_FALSE(engine::SceneManager::IsDontDestroyOnLoad(made->gameObject()));
  EXPECT_EQ(g_inits, 1);

  EXPECT_EQ(ConnectionProbe::CreateInstance(false), made);
  EXPECT_EQ(ConnectionProbe::Instance(), made);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(g_inits, 1);
}

TEST_F(MonoSingletonTest, CreateInstanceCanKeepTheObjectAcrossSceneLoads) {
  ConnectionProbe* made = ConnectionProbe::CreateInstance(true);
  EXPECT_TRUE(engine::SceneManager::IsDontDestroyOnLoad(made->gameObject()));
}

// Instance only looks up: with none in the scene it logs one error and returns null, so callers
// must create the object first.
TEST_F(MonoSingletonTest, InstanceWithNoneLogsAndCreatesNothing) {
  EXPECT_EQ(ConnectionProbe::Instance(), nullptr);
  EXPECT_EQ(CountLogged(LogLevel::Error, kNotCreated), 1);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<ConnectionProbe>(), nullptr);
  EXPECT_FALSE(ConnectionProbe::HasInstance());
}

// The lookup searches the scene because nothing is registered yet. It returns the parent's
// component, added first, and reports the surplus but not a missing instance.
TEST_F(MonoSingletonTest, LookupsFindTheFirstOfSeveralAndSayThereAreTooMany) {
  // Built in one batch, so neither has woken (and registered) when the lookup runs.
  ConnectionProbe* first = nullptr;
  engine::GameObject::Instantiate("pair", [&](engine::GameObject& go) {
    first = go.AddComponent<ConnectionProbe>();
    engine::GameObject::Create("second", &go)->AddComponent<ConnectionProbe>();
    EXPECT_EQ(ConnectionProbe::Instance(), first);
  });
  EXPECT_EQ(CountLogged(LogLevel::Error, kMoreThanOne), 1);
  EXPECT_EQ(CountLogged(LogLevel::Error, kNotCreated), 0);
}

// An unregistered object is adopted rather than doubled, with an error. Adopting it must not stop
// Init from running when it wakes, nor make it run twice.
TEST_F(MonoSingletonTest, CreateInstanceWithExistingObjectsRegistersTheFirstAndLogs) {
  ConnectionProbe* first = nullptr;
  engine::GameObject::Instantiate("one", [&](engine::GameObject& go) {
    first = go.AddComponent<ConnectionProbe>();
    EXPECT_EQ(ConnectionProbe::CreateInstance(false), first);
  });
  EXPECT_EQ(CountLogged(LogLevel::Error, kAlreadyExisting), 1);
  EXPECT_EQ(CountLogged(LogLevel::Error, kCreateMoreThanOne), 0);
  EXPECT_EQ(g_inits, 1) << "the registered object initialises when it wakes";

  // Removes the first instance and its messages, so the second half starts with nothing
  // registered. With two candidates both errors are due.
  logged.clear();
  engine::Object::DestroyImmediate(first->gameObject());
  engine::GameObject::Instantiate("two", [&](engine::GameObject& go) {
    go.AddComponent<ConnectionProbe>();
    go.AddComponent<ConnectionProbe>();
    EXPECT_EQ(ConnectionProbe::CreateInstance(false), go.GetComponent<ConnectionProbe>());
  });
  EXPECT_EQ(CountLogged(LogLevel::Error, kAlreadyExisting), 1);
  EXPECT_EQ(CountLogged(LogLevel::Error, kCreateMoreThanOne), 1);
}

// The second probe wakes while the first is registered, so it skips Init and has its object
// destroyed. The test runs a frame before it checks that, and uses a handle, which can tell that
// the object is gone.
TEST_F(MonoSingletonTest, DuplicateDestroysItsObjectWithoutInit) {
  ConnectionProbe* first = Place("first");
  const engine::Handle<engine::GameObject> second(Place("second")->gameObject());
  EXPECT_EQ(g_inits, 1);
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(ConnectionProbe::Instance(), first);
}

// The flag is set inside the callback, before the component wakes.
TEST_F(MonoSingletonTest, EditorFlagKeepsTheRegisteredObject) {
  engine::GameObject* kept = engine::GameObject::Instantiate(
      "kept", [](engine::GameObject& go) { go.AddComponent<ConnectionProbe>()->_dontDestroyOnLoad = true; });
  EXPECT_TRUE(engine::SceneManager::IsDontDestroyOnLoad(kept));
}

// If the old registration stayed, the next probe would be taken for a duplicate and never run
// Init; the count of 2 shows that it did.
TEST_F(MonoSingletonTest, DestroyingTheInstanceClearsIt) {
  ConnectionProbe* first = Place("first");
  EXPECT_TRUE(ConnectionProbe::HasInstance());
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(ConnectionProbe::HasInstance());
  ConnectionProbe* next = Place("next");
  EXPECT_EQ(ConnectionProbe::Instance(), next);
  EXPECT_EQ(g_inits, 2);
}

// Quitting drops the registration but not the object, so Instance searches the scene again and
// finds the same probe.
TEST_F(MonoSingletonTest, ApplicationQuitClearsTheInstanceEvenWithTheObjectAlive) {
  ConnectionProbe* probe = Place("probe");
  engine::Lifecycle::SendApplicationQuit();
  EXPECT_FALSE(ConnectionProbe::HasInstance());
  EXPECT_EQ(ConnectionProbe::Instance(), probe) << "a later lookup finds the live object again";
}

}  // namespace
}  // namespace Quarn::Common
