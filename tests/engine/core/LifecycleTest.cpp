/*
 * Pins down which component hooks run, in what order and in which frame, as objects are created,
 * activated, disabled, instantiated and destroyed. Recorder components append a tagged entry to
 * one shared log for each hook, and the tests drive frames by hand and compare the log with an
 * exact list. Because Take empties the log, an expectation covers only what happened since the
 * previous Take. Handles and component searches are checked here as well.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/util/Assert.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// One log serves all recorders, so the order of hooks across different objects can be compared
// too. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  std::function<void(Recorder&)> onAwake, onUpdate;

 protected:
  // The note is written before the callback runs, so whatever the callback triggers is logged
  // after this hook. That is how spawner.Update comes to stand before late.Awake further down.
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { g_calls.push_back(tag_ + "." + hook); }
  std::string tag_;
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // Hands over the log and leaves an empty one behind in a single step.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

  Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  Frame(0.01);  // no fixed step is due yet
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));

  Object::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "a deferred destroy waits for the end of the frame";
  // This 0.01 s and the 0.01 s of the frame before add up to one 0.02 s fixed step, so FixedUpdate
  // appears here again. The object still gets its full frame before OnDisable and OnDestroy.
  Frame(0.01);
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, InactiveHierarchyDefersAwakeUntilActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("child");
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  Frame();
  EXPECT_TRUE(Take().empty()) << "no hooks for an object under an inactive parent";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"child.Awake", "child.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"child.OnEnable"})) << "Awake runs once only";

  // Only this call produces OnDisable. The parent's later switch off and on finds the child
  // already off by its own flag, so nothing more is logged.
  child->SetActive(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"child.OnDisable"})) << "a child inactive by itself stays asleep";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoFrames) {
  GameObject* go = GameObject::Create("a", nullptr);
  // The object is switched off first so that Awake and OnEnable are held back. Otherwise
  // AddComponent would run both at once, before SetEnabled(false) could take effect.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("a");
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake"}));
  // Two frames of 0.001 s stay far below the 0.02 s fixed step, which keeps FixedUpdate out of the
  // lists below.
  Frame(0.001);
  EXPECT_TRUE(Take().empty());
  // Start has not run yet, as the component has had no frame while enabled; it comes in the next
  // frame, ahead of the first Update.
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
  Frame(0.001);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateConfiguresEverythingBeforeAwake) {
  // No hook may run inside this callback, even for the child object created in it. Afterwards
  // Awake and OnEnable run in pairs, component by component, in the order the recorders were
  // added: the child's pair falls between the two on the parent.
  GameObject* go = GameObject::Instantiate("t", [](GameObject& g) {
    g.AddComponent<Recorder>("first");
    GameObject* child = GameObject::Create("kid", &g);
    child->AddComponent<Recorder>("kid");
    g.AddComponent<Recorder>("second");
    EXPECT_TRUE(g_calls.empty());
  });
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(Take(), (Calls{"first.Awake", "first.OnEnable", "kid.Awake", "kid.OnEnable", "second.Awake",
                           "second.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndHandles) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  auto* r = child->AddComponent<Recorder>("c");
  Handle<GameObject> hp(parent), hc(child);
  Handle<Recorder> hr(r);
  // Drops the Awake and OnEnable entries from the setup, so the next list holds only what the
  // destruction causes.
  Take();

  // Destroying the parent takes the child with it before the call returns, with no frame in
  // between. Only the child carries a recorder, hence just two entries.
  Object::DestroyImmediate(parent);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hr.Get(), nullptr);
  EXPECT_TRUE(SceneManager::GetActiveScene().roots().empty());

  // Reaching through a dead handle is a programming error: it stops at an assert, not at memory.
  const AssertHandler previous =
      SetAssertHandler([](const char*, const char*, int) { throw std::logic_error("assert"); });
  // The handler throws, so a failed assert leaves the expression as an exception that the test can
  // catch.
  EXPECT_THROW(hc->SetActive(true), std::logic_error);
  EXPECT_THROW(static_cast<void>(*hr), std::logic_error);
  // The handler must be put back, or later tests would run with the throwing one.
  SetAssertHandler(previous);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Handle<Recorder> hr(r);
  Take();
  Object::Destroy(r);
  // Destroying a component is deferred as well: it still gets Start, Update and LateUpdate in this
  // frame before it goes.
  Frame(0.01);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(hr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  GameObject* go = GameObject::Create("spawner");
  auto* r = go->AddComponent<Recorder>("spawner");
  bool spawned = false;
  r->onUpdate = [&](Recorder&) {
    // The flag limits this to one spawn; without it the second frame would create another object
    // and log more entries.
    if (spawned) return;
    spawned = true;
    GameObject::Create("late")->AddComponent<Recorder>("late");
  };
  Frame(0.005);
  EXPECT_EQ(Take(), (Calls{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update", "late.Awake",
                           "late.OnEnable", "spawner.LateUpdate"}))
      << "the new object gets no LateUpdate before its Start";
  // The pending Start of the new object runs before any Update of this frame, even that of the
  // older spawner. Both frames together last 0.01 s, so no fixed step is due.
  Frame(0.005);
  EXPECT_EQ(Take(), (Calls{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsComponentsInChildrenParentsAndScene) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", a);
  auto* rb = b->AddComponent<Recorder>("b");
  // Switching off the middle object makes b inactive in the hierarchy though its own flag stays
  // on. Searches then skip its recorder unless they are passed true.
  a->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
  // The search begins at the object itself, so b's own Transform is found rather than that of a.
  EXPECT_EQ(b->GetComponentInParent<Transform>(true), b->transform());
  EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 0u);
  EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(true).size(), 1u);
  EXPECT_EQ(GameObject::Find("b"), nullptr) << "Find skips inactive objects";
  a->SetActive(true);
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  // The three are root, a and b: the object the search starts from counts too.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
}

}  // namespace
}  // namespace engine
