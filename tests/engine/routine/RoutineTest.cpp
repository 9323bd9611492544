/*
 * Runs coroutines on a component through the engine's frame loop and checks when they start,
 * resume, stop and get destroyed. Small routines and the component's own updates write notes
 * stamped with the frame number into one shared list, which a test takes and compares whole, so an
 * extra or misplaced step shows as well as a missing one. Flags set by destructors reveal when a
 * routine's frame is freed. Routines write through pointers to test locals, so tests that loop
 * over cases must end or reset those routines before the locals go.
 */
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Notes = std::vector<std::string>;
// Global because the routines are free functions with no fixture to write to. SetUp empties it.
Notes g_notes;

// Each note carries the frame it was written in, so order and frame counts are checked together.
void Note(const std::string& what) { g_notes.push_back(std::to_string(Time::FrameCount()) + ":" + what); }

class Host : public Component {
 public:
  std::function<void(Host&)> onUpdate;

 protected:
  void Update() override {
    // Written before the callback, so notes of a routine started there come after "Update".
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
};

// Flips its flag when the frame holding it is destroyed.
struct DestroyedFlag {
  // The target must outlive the routine, as the destructor writes through this pointer.
  bool* flag;
  ~DestroyedFlag() { *flag = true; }
};

// The name is taken by value because it then lives in the coroutine's frame. A reference to the
// caller's temporary would dangle after the first wait.
Routine Phases(std::string name) {
  Note(name + "0");
  co_await NextFrame();
  Note(name + "1");
  co_await EndOfFrame();
  Note(name + "2");
  co_await NextFrame();
  Note(name + "3");
}

// Stores the frame number on resuming. Callers preset the target to -1 where they need to tell
// "still waiting" from "resumed".
Routine WaitOnce(Wait wait, int* resumedAtFrame) {
  co_await wait;
  *resumedAtFrame = static_cast<int>(Time::FrameCount());
}

// Has no end of its own, so the flag can be set only by someone destroying the suspended frame.
Routine Forever(bool* destroyed) {
  DestroyedFlag guard{destroyed};
  for (;;) co_await NextFrame();
}

Routine CountFixedSteps(int* count) {
  for (;;) {
    co_await FixedStep();
    ++*count;
    Note("fixed");
  }
}

class RoutineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_notes.clear();
    object = GameObject::Create("host");
    host = object->AddComponent<Host>();
  }
  // Hands over the notes and leaves the list empty, so the next comparison sees only what was
  // written since.
  Notes Take() { return std::exchange(g_notes, {}); }

  GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, FrameWaitsResumeInTheirPhases) {
  host->onUpdate = [](Host& h) {
    // Without the frame check a new routine would start in each Update and mix its notes with the
    // first one's.
    if (Time::FrameCount() == 1) h.StartCoroutine(Phases("r"));
  };
  Frame();
  EXPECT_EQ(Take(), (Notes{"1:Update", "1:r0", "1:LateUpdate"})) << "started in Update, NextFrame waits a frame";
  Frame();
  // One frame holds two resumes: NextFrame comes back between Update and LateUpdate, EndOfFrame
  // after LateUpdate.
  EXPECT_EQ(Take(), (Notes{"2:Update", "2:r1", "2:LateUpdate", "2:r2"}));
  Frame();
  EXPECT_EQ(Take(), (Notes{"3:Update", "3:r3", "3:LateUpdate"}));
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedBetweenFramesResumesInTheNextOne) {
  // No frame has run yet, so the first part runs inside this call and is stamped 0.
  const RoutineId id = host->StartCoroutine(Phases("r"));
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(RoutineScheduler::IsRunning(id));
  EXPECT_EQ(Take(), (Notes{"0:r0"}));
  Frame();
  EXPECT_EQ(Take(), (Notes{"1:Update", "1:r1", "1:LateUpdate", "1:r2"}));
  Frame();
  EXPECT_EQ(Take(), (Notes{"2:Update", "2:r3", "2:LateUpdate"}));
  EXPECT_FALSE(RoutineScheduler::IsRunning(id));
}

TEST_F(RoutineTest, TimeWaitsFollowTheirClock) {
  struct Case {
    const char* name;
    std::function<Wait()> wait;
    float timeScale;
    double notYet;    // seconds after the start at which it must still wait
    double resumeBy;  // seconds after the start at which it must have resumed; negative: never
  };
  // Half a second at half speed needs a full second of real time, so that case must still wait at
  // 0.99 and be done at 1.0. With scale 0 scaled time stands still, and even 10 seconds are not
  // enough.
  const Case cases[] = {
      {"scaled", [] { return Seconds(0.5f); }, 1.0f, 0.49, 0.5},
      {"scaled at half speed", [] { return Seconds(0.5f); }, 0.5f, 0.99, 1.0},
      {"zero seconds still waits a frame", [] { return Seconds(0); }, 1.0f, 0.0, 1.0 / 60.0},
      {"paused", [] { return Seconds(0.5f); }, 0.0f, 10.0, -1},
      {"real while paused", [] { return RealSeconds(0.5f); }, 0.0f, 0.49, 0.5},
      {"real at double speed", [] { return RealSeconds(0.5f); }, 2.0f, 0.49, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a fresh engine with its own object; the fixture's host is not used in
    // this test.
    FrameLoop::ResetAll();
    GameObject* go = GameObject::Create("timer");
    Host* h = go->AddComponent<Host>();
    Advance(0.3);  // the wait counts from its start, not from start-up
    // Set before the routine starts, so the whole wait runs at this speed.
    Time::SetTimeScale(c.timeScale);
    int resumedAt = -1;
    h->StartCoroutine(WaitOnce(c.wait(), &resumedAt));
    Advance(c.notYet);
    EXPECT_EQ(resumedAt, -1);
    if (c.resumeBy >= 0) {
      // Runs just the remaining time, 0.01 seconds in most cases. The resume must therefore fall
      // in the last frame, whose number is the current one.
      Advance(c.resumeBy - c.notYet);
      EXPECT_EQ(resumedAt, Time::FrameCount()) << "resumes in the frame its time is reached";
    }
    FrameLoop::ResetAll();  // the routine points at this iteration's locals
  }
}

TEST_F(RoutineTest, FixedStepResumesAfterEachStepsPhysics) {
  FrameLoop::SetPhysicsStep([] { Note("physics"); });
  int steps = 0;
  host->StartCoroutine(CountFixedSteps(&steps));
  // Two steps use 0.04 and leave 0.01 over. The next frame brings that to 0.015, which is too
  // little, and the one after to 0.02, which gives the third step.
  Frame(0.05);  // two fixed steps of 0.02
  EXPECT_EQ(steps, 2);
  // The routine resumes after each physics step, not once after both, and all of it comes before
  // Update.
  EXPECT_EQ(Take(), (Notes{"1:physics", "1:fixed", "1:physics", "1:fixed", "1:Update", "1:LateUpdate"}));
  Frame(0.005);
  EXPECT_EQ(steps, 2) << "no step due, no resume";
  Frame(0.005);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedOncePerFrameFromTheNext) {
  for (const bool isUntil : {true, false}) {
    SCOPED_TRACE(isUntil ? "Until" : "While");
    // Also sets the frame count back to 0, which the frame numbers expected below rely on in both
    // rounds.
    FrameLoop::ResetAll();
    Host* h = GameObject::Create("waiter")->AddComponent<Host>();
    bool done = true;
    int checks = 0;
    // Until goes on at true and While at false. Turning the answer round for While lets done mean
    // "go on" for both.
    auto predicate = [&] {
      ++checks;
      return isUntil ? done : !done;
    };
    int resumedAt = -1;
    h->StartCoroutine(WaitOnce(isUntil ? Until(predicate) : While(predicate), &resumedAt));
    EXPECT_EQ(checks, 0) << "not checked before the next frame";
    Frame();
    // The condition held from the start, yet the routine still waited for the next frame.
    EXPECT_EQ(resumedAt, 1);

    done = false;
    resumedAt = -1;
    checks = 0;
    h->StartCoroutine(WaitOnce(isUntil ? Until(predicate) : While(predicate), &resumedAt));
    // Frames 2, 3 and 4 each check once and go on waiting. done is then set, and frame 5 resumes.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(checks, 3);
    done = true;
    Frame();
    EXPECT_EQ(resumedAt, 5);
  }
}

// Waits between additions but not after the last, so a count of 1 ends without suspending and a
// count of 2 suspends once.
Routine Accumulate(int* total, int count) {
  for (int i = 1; i <= count; ++i) {
    *total += i;
    Note("add " + std::to_string(i));
    if (i < count) co_await NextFrame();
  }
}

Routine Middle(int* total) {
  Note("middle in");
  co_await Accumulate(total, 2);
  Note("middle got " + std::to_string(*total));
  co_await Accumulate(total, 1);  // ends without waiting: the caller goes on at once
  Note("middle out");
}

Routine Outer(int* total) {
  Note("outer in");
  co_await Middle(total);
  Note("outer got " + std::to_string(*total));
  co_await NextFrame();
  Note("outer out");
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndHandBackWhenTheyEnd) {
  int total = 0;
  const RoutineId id = host->StartCoroutine(Outer(&total));
  EXPECT_EQ(Take(), (Notes{"0:outer in", "0:middle in", "0:add 1"})) << "a nested routine starts at once";
  EXPECT_EQ(RoutineScheduler::RunningCount(), 1u) << "one top-level routine however deep";
  // One resume carries through all three levels: the inner routine brings the total to 3 and ends,
  // the second call makes it 4 without waiting, and the outer routine runs on to its own wait.
  Frame();
  EXPECT_EQ(Take(), (Notes{"1:Update", "1:add 2", "1:middle got 3", "1:add 1", "1:middle out", "1:outer got 4",
                           "1:LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Notes{"2:Update", "2:outer out", "2:LateUpdate"}));
  EXPECT_FALSE(RoutineScheduler::IsRunning(id));
}

// Holds its own flag while suspended inside the nested routine, so a test can see both frames
// being destroyed.
Routine Parent(bool* parentDestroyed, bool* childDestroyed) {
  DestroyedFlag guard{parentDestroyed};
  co_await Forever(childDestroyed);
}

TEST_F(RoutineTest, OwnersEndStopsItsRoutinesAndDestroysTheirLocals) {
  struct Case {
    const char* name;
    std::function<void(GameObject*, Host*)> end;
    bool atEndOfFrame;  // a deferred destroy acts only when the frame ends
  };
  const Case cases[] = {
      {"object deactivated", [](GameObject* go, Host*) { go->SetActive(false); }, false},
      {"parent deactivated", [](GameObject* go, Host*) { go->parent()->SetActive(false); }, false},
      {"object destroyed now", [](GameObject* go, Host*) { Object::DestroyImmediate(go); }, false},
      {"owner destroyed now", [](GameObject*, Host* h) { Object::DestroyImmediate(h); }, false},
      {"owner destroyed", [](GameObject*, Host* h) { Object::Destroy(h); }, true},
      {"StopAllCoroutines", [](GameObject*, Host* h) { h->StopAllCoroutines(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLoop::ResetAll();
    GameObject* root = GameObject::Create("root");
    // Placed under a root so that deactivating the parent can be one of the cases.
    GameObject* go = GameObject::Create("child", root);
    Host* h = go->AddComponent<Host>();
    // Sits outside the root, and its routine must survive each case. It is the one still counted
    // as running at the end.
    Host* bystander = GameObject::Create("bystander")->AddComponent<Host>();
    bool single = false, parent = false, child = false, other = false;
    h->StartCoroutine(Forever(&single));
    h->StartCoroutine(Parent(&parent, &child));
    bystander->StartCoroutine(Forever(&other));
    Frame();
    c.end(go, h);
    if (c.atEndOfFrame) {
      // The deferred destroy has only been asked for, so the routines must live until the frame
      // below finishes.
      EXPECT_FALSE(single);
      Frame();
    }
    EXPECT_TRUE(single);
    EXPECT_TRUE(parent);
    EXPECT_TRUE(child) << "a nested routine dies with its parent";
    EXPECT_FALSE(other);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 1u);
    FrameLoop::ResetAll();  // the bystander's routine points at this iteration's locals
  }
}

TEST_F(RoutineTest, DisablingTheComponentOrReactivatingKeepsRoutinesAsTheyAre) {
  int frames = 0;
  // The counter serves twice. The condition raises it to 3 in the third frame and lets go, then
  // WaitOnce overwrites it with the frame number, also 3. If disabling had paused the routine it
  // would still be 0.
  host->StartCoroutine(WaitOnce(While([&] { return ++frames < 3; }), &frames));
  host->SetEnabled(false);
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(frames, 3) << "a disabled component's routine runs on";

  bool destroyed = false;
  // The host is still disabled here, which does not prevent a start; only an inactive object does.
  host->StartCoroutine(Forever(&destroyed));
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u) << "reactivation does not bring routines back";
}

// Takes a pointer to the id because the id is known only once StartCoroutine has returned, and the
// first part of the routine runs before that. The first wait makes sure it is filled in when read.
Routine StopsItself(Host* owner, const RoutineId* self, bool* destroyed) {
  DestroyedFlag guard{destroyed};
  co_await NextFrame();
  // A coroutine must not be destroyed while it is running, so the stop takes effect at the next
  // wait and the note below is still written.
  owner->StopCoroutine(*self);
  Note("runs on until its wait");
  co_await NextFrame();
  Note("never");
}

// Takes a handle rather than a plain pointer, so it can still ask about the object after
// destroying it.
Routine DestroysItsOwner(Handle<GameObject> object, bool* destroyed) {
  DestroyedFlag guard{destroyed};
  co_await NextFrame();
  Object::DestroyImmediate(object.Get());
  Note("owner gone: " + std::to_string(static_cast<bool>(object)));
  co_await NextFrame();
  Note("never");
}

TEST_F(RoutineTest, StoppingFromInsideEndsTheRoutineAtItsNextWait) {
  RoutineId self = 0;
  bool destroyed = false;
  self = host->StartCoroutine(StopsItself(host, &self, &destroyed));
  Frame();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(RoutineScheduler::IsRunning(self));
  Frame();
  // Frame 2 has no "never": the routine was gone before it could resume.
  EXPECT_EQ(Take(), (Notes{"1:Update", "1:runs on until its wait", "1:LateUpdate", "2:Update", "2:LateUpdate"}));

  destroyed = false;
  host->StartCoroutine(DestroysItsOwner(object, &destroyed));
  Frame();
  Frame();
  EXPECT_TRUE(destroyed);
  // No LateUpdate follows, because the host went with its object in the middle of the frame. The
  // fixture's object and host must not be used after this.
  EXPECT_EQ(Take(), (Notes{"3:Update", "3:owner gone: 0"}));
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineActsOnlyOnTheCallersOwnRoutines) {
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  bool destroyed = false;
  const RoutineId id = host->StartCoroutine(Forever(&destroyed));
  other->StopCoroutine(id);
  EXPECT_TRUE(RoutineScheduler::IsRunning(id));
  host->StopCoroutine(id);
  EXPECT_TRUE(destroyed) << "a suspended routine goes at once";
  EXPECT_FALSE(RoutineScheduler::IsRunning(id));
}

// With 0 it throws before reaching a wait, so it fails inside StartCoroutine itself.
Routine Throws(int afterFrames) {
  for (int i = 0; i < afterFrames; ++i) co_await NextFrame();
  throw std::runtime_error("plank snapped");
}

Routine AwaitsThrower(bool* destroyed) {
  DestroyedFlag guard{destroyed};
  // The nested routine's exception comes out of this await uncaught, so it ends this routine too.
  co_await Throws(1);
  Note("never");
}

TEST_F(RoutineTest, ExceptionEndsOnlyTheRoutineThatThrew) {
  GameObject* bad = GameObject::Create("cracked board");
  Host* thrower = bad->AddComponent<Host>();
  int resumedAt = -1;
  host->StartCoroutine(WaitOnce(Seconds(0.1f), &resumedAt));
  const RoutineId soon = thrower->StartCoroutine(Throws(0));
  EXPECT_EQ(soon, 0u) << "it ended before its first wait";
  thrower->StartCoroutine(Throws(2));
  bool parentDestroyed = false;
  thrower->StartCoroutine(AwaitsThrower(&parentDestroyed));
  Advance(0.1);
  // One message for each of the three failures: at the start, in frame 2, and in the nested
  // routine in frame 1. The nested failure is logged once, not for both levels.
  EXPECT_EQ(CountLogged(LogLevel::Error, "Coroutine on 'cracked board' stopped by an exception: plank snapped"), 3);
  EXPECT_TRUE(parentDestroyed) << "a nested routine's exception ends the whole chain";
  // At 60 frames a second, 0.1 seconds is 6 frames.
  EXPECT_EQ(resumedAt, 6) << "the other routine is unaffected";
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
  for (const auto& note : g_notes) EXPECT_EQ(note.find("never"), std::string::npos) << note;
}

// The token lives in the coroutine's frame, so its use count tells whether that frame still
// exists. co_return makes this a coroutine although it has no wait.
Routine Holds(std::shared_ptr<int> token) {
  Note("held " + std::to_string(*token));
  co_return;
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartAndDropsTheFrame) {
  auto token = std::make_shared<int>(7);
  object->SetActive(false);
  // The id 0 stands for "not running", here because the start was refused and elsewhere because
  // the routine ended at once.
  EXPECT_EQ(host->StartCoroutine(Holds(token)), 0u);
  EXPECT_EQ(CountLogged(LogLevel::Error, "Coroutine couldn't be started because the game object 'host' is inactive"), 1);
  EXPECT_EQ(token.use_count(), 1) << "the unstarted frame was destroyed";

  GameObject* child = GameObject::Create("under inactive", object);
  object->SetActive(true);
  object->SetActive(false);
  // The child was not deactivated itself; an inactive parent is enough to refuse the start.
  EXPECT_EQ(child->AddComponent<Host>()->StartCoroutine(Holds(token)), 0u);
  EXPECT_EQ(CountLogged(LogLevel::Error, "Coroutine couldn't be started because the game object 'under inactive' is inactive"), 1);

  {
    Routine unstarted = Holds(token);
    // Moving hands over the frame and leaves the source empty, so the frame is destroyed once, at
    // the end of this block. Until then the count is 2: the test's token and the frame's copy.
    Routine moved = std::move(unstarted);
    EXPECT_FALSE(unstarted.valid());
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_TRUE(Take().empty()) << "none of them ever ran";
}

Routine Late(std::string name) {
  Note(name + " start");
  co_await EndOfFrame();
  Note(name + " end");
}

Routine StartsAnother(Host* owner) {
  co_await EndOfFrame();
  Note("a");
  // Starts the second routine in the middle of the end-of-frame pass. It runs to its own
  // EndOfFrame at once but is not picked up by the same pass, so routines that keep starting
  // others cannot hold a frame open.
  owner->StartCoroutine(Late("b"));
}

TEST_F(RoutineTest, RoutinesStartedDuringAPassWaitForTheNextPass) {
  host->StartCoroutine(StartsAnother(host));
  Frame();
  EXPECT_EQ(Take(), (Notes{"1:Update", "1:LateUpdate", "1:a", "1:b start"}));
  Frame();
  EXPECT_EQ(Take(), (Notes{"2:Update", "2:LateUpdate", "2:b end"}));
}

}  // namespace
}  // namespace engine
