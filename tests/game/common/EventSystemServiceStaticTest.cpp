/*
 * Checks the process-wide event bus through small components that write each call they get into
 * the shared log g_calls. SetUp gives the test fresh event names and empties the log; a test then
 * makes listeners with Make, registers them with Listen or AddListener, and fires an event with
 * Dispatch, which returns just the calls of that one dispatch. An expected list therefore checks
 * both who was called and in what order, newest registration first. Errors the bus reports are
 * read from the fixture's logged list.
 */
#include "game/common/EventSystemServiceStatic.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/common/GameConstant.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// The bus lives for the whole process, so each test listens to event names of its own: the game's
// names behind the test's name and a count of the tests run, made before each test (a repeated run
// must not meet the registrations of the last one).
struct Event {
  // Empty until NameFor runs in SetUp, so only code that runs after it may pass these to the bus.
  static inline std::string OnChangeBg, OnLoadLevel, OnChangeNail, OnChangeItemValue, OnUndoOrRecord, OnRemovePlate,
      OnAddPlate, OnNewLevel, OnChangeMusicSetting;

  static void NameFor(const std::string& test) {
    using Game = GameConstant::BatchEventName;
    static int runs = 0;
    // The count is shared by all the tests, not kept for each one: the third test to run gets a
    // prefix ending in "#3.", and a repeat of the same test gets a higher number.
    const std::string prefix = test + "#" + std::to_string(++runs) + ".";
    const auto own = [&prefix](std::string_view name) { return prefix + std::string(name); };
    OnChangeBg = own(Game::OnChangeBg);
    OnLoadLevel = own(Game::OnLoadLevel);
    OnChangeNail = own(Game::OnChangeNail);
    OnChangeItemValue = own(Game::OnChangeItemValue);
    OnUndoOrRecord = own(Game::OnUndoOrRecord);
    OnRemovePlate = own(Game::OnRemovePlate);
    OnAddPlate = own(Game::OnAddPlate);
    OnNewLevel = own(Game::OnNewLevel);
    OnChangeMusicSetting = own(Game::OnChangeMusicSetting);
  }
};
using engine::LogLevel;

enum class Coin { Gem, Wood };

std::vector<std::string> g_calls;

class Listener : public engine::Component {
 public:
  explicit Listener(std::string tagName) : tag(std::move(tagName)) {}

  // The tag is logged before the hook runs, so the call is on record whatever the hook then does
  // to the registrations.
  void OnPing() {
    g_calls.push_back(tag);
    if (onPing) onPing(*this);
  }
  void OnOther() { g_calls.push_back(tag + ".other"); }
  void OnAmount(Coin coin, int amount) {
    g_calls.push_back(tag + ":" + std::to_string(static_cast<int>(coin)) + ":" + std::to_string(amount));
  }
  void OnLabel(const std::string& label) const { g_calls.push_back(tag + ":" + label); }

  EventDelegate Ping() { return EventDelegate::Bind(this, &Listener::OnPing); }

  std::string tag;
  // Lets a test run code in the middle of a dispatch, such as adding or removing listeners; empty
  // means the call is only logged.
  std::function<void(Listener&)> onPing;
};

class EventSystemServiceStaticTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    Event::NameFor(std::string(test->test_suite_name()) + "." + test->name());
    g_calls.clear();
  }

  // The game object owns the component, so the pointer is good only until that object is
  // destroyed. Object and component get the same text, which the bus quotes when arguments do not
  // fit.
  static Listener* Make(const std::string& tag) {
    return engine::GameObject::Create(tag)->AddComponent<Listener>(tag);
  }
  static void Listen(Listener* l, std::string_view event) { EventSystemServiceStatic::AddListener(l, event, l->Ping()); }
  // Empties the log on both sides of the dispatch, so two calls in a row each return only their
  // own entries.
  static std::vector<std::string> Dispatch(std::string_view event, std::vector<std::any> args = {}) {
    g_calls.clear();
    EventSystemServiceStatic::DispatchAll(event, std::move(args));
    return std::exchange(g_calls, {});
  }
  int Errors() const {
    int n = 0;
    for (const auto& e : logged) n += e.level == LogLevel::Error;
    return n;
  }
};

using Calls = std::vector<std::string>;

// The second registration of a is refused with one error and the first stays. The one of b has the
// same method but another owner and receiver, so it counts as new, which makes two.
TEST_F(EventSystemServiceStaticTest, DuplicateOwnerAndMethodIsKeptOnceButOtherOwnersAreAdded) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listen(a, Event::OnChangeBg);
  Listen(a, Event::OnChangeBg);
  Listen(b, Event::OnChangeBg);

  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnChangeBg), 2u);
  EXPECT_EQ(CountLogged(LogLevel::Error, "Duplicate Add found event name " + Event::OnChangeBg), 1);
  // No level but Error is counted, and a total of 1 shows that the message matched above was the
  // only one.
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Dispatch(Event::OnChangeBg), (Calls{"b", "a"}));
}

TEST_F(EventSystemServiceStaticTest, MostRecentListenerIsCalledFirst) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listen(a, Event::OnLoadLevel);
  Listen(b, Event::OnLoadLevel);
  EXPECT_EQ(Dispatch(Event::OnLoadLevel), (Calls{"b", "a"}));
  EXPECT_TRUE(Dispatch(Event::OnChangeNail).empty()) << "each event has its own listeners";
}

// Each of the four calls misses in one way: wrong owner, wrong receiver, wrong method, and the
// game object given as owner where the component registered. None may remove anything; only the
// exact pair does.
TEST_F(EventSystemServiceStaticTest, RemoveNeedsTheSameOwnerAndAnEqualDelegate) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listen(a, Event::OnChangeBg);
  Listen(b, Event::OnChangeBg);

  EventSystemServiceStatic::RemoveListener(b, Event::OnChangeBg, a->Ping());
  EventSystemServiceStatic::RemoveListener(a, Event::OnChangeBg, b->Ping());
  EventSystemServiceStatic::RemoveListener(a, Event::OnChangeBg, EventDelegate::Bind(a, &Listener::OnOther));
  EventSystemServiceStatic::RemoveListener(a->gameObject(), Event::OnChangeBg, a->Ping());
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnChangeBg), 2u);

  EventSystemServiceStatic::RemoveListener(a, Event::OnChangeBg, a->Ping());
  EXPECT_EQ(Dispatch(Event::OnChangeBg), (Calls{"b"}));
}

// Owner and delegate together make up a registration's identity. The same delegate under the game
// object and under the component is two entries, so a is called twice, and removing one leaves the
// other.
TEST_F(EventSystemServiceStaticTest, OwnerNeedNotBeTheReceiver) {
  Listener* a = Make("a");
  EventSystemServiceStatic::AddListener(a->gameObject(), Event::OnChangeBg, a->Ping());
  EventSystemServiceStatic::AddListener(a, Event::OnChangeBg, a->Ping());
  EXPECT_EQ(Dispatch(Event::OnChangeBg), (Calls{"a", "a"}));
  EventSystemServiceStatic::RemoveListener(a->gameObject(), Event::OnChangeBg, a->Ping());
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnChangeBg), 1u);
}

// Covers a name never registered and a name whose only listener is already gone. Both are normal
// for callers, so not even a log entry is allowed.
TEST_F(EventSystemServiceStaticTest, MissingRegistrationsAndEventsAreSilentlyNothing) {
  Listener* a = Make("a");
  EventSystemServiceStatic::RemoveListener(a, "NeverUsed", a->Ping());
  Listen(a, Event::OnChangeBg);
  EventSystemServiceStatic::RemoveListener(a, Event::OnChangeBg, a->Ping());
  EventSystemServiceStatic::RemoveListener(a, Event::OnChangeBg, a->Ping());
  EXPECT_TRUE(Dispatch(Event::OnChangeBg).empty());
  EXPECT_TRUE(Dispatch("NeverUsed").empty());
  EXPECT_TRUE(logged.empty());
}

// Three listeners with the parameter lists (), (Coin, int) and (const std::string&) share one
// event, so a given set of arguments fits at most one of them. Each listener that does not fit
// logs one error and the walk goes on.
TEST_F(EventSystemServiceStaticTest, ArgumentsThatDoNotFitSkipOnlyThatListener) {
  Listener* ping = Make("ping");
  Listener* amount = Make("amount");
  Listener* label = Make("label");
  EventSystemServiceStatic::AddListener(ping, Event::OnChangeItemValue, ping->Ping());
  EventSystemServiceStatic::AddListener(amount, Event::OnChangeItemValue,
                                        EventDelegate::Bind(amount, &Listener::OnAmount));
  EventSystemServiceStatic::AddListener(label, Event::OnChangeItemValue, EventDelegate::Bind(label, &Listener::OnLabel));

  struct Case {
    const char* what;
    std::vector<std::any> args;
    Calls called;
  };
  // Types must match exactly, with no conversions: 3L is held as a long and "gems" as a const
  // char*, so neither fits int or std::string. In "exact types", Coin::Wood has the value 1, which
  // gives "amount:1:3" and leaves two errors.
  const std::vector<Case> cases = {
      {"no arguments", {}, {"ping"}},
      {"exact types", {Coin::Wood, 3}, {"amount:1:3"}},
      {"a long is not an int", {Coin::Wood, 3L}, {}},
      {"reversed order", {3, Coin::Wood}, {}},
      {"const reference parameter", {std::string("gems")}, {"label:gems"}},
      {"a literal is not a string", {"gems"}, {}},
  };
  for (const auto& c : cases) {
    logged.clear();
    EXPECT_EQ(Dispatch(Event::OnChangeItemValue, c.args), c.called) << c.what;
    EXPECT_EQ(Errors(), 3 - static_cast<int>(c.called.size())) << c.what;
  }

  // A single double fits none of the three. Listeners are tried newest first, label, amount, ping,
  // so logged[1] is the error for amount.
  logged.clear();
  Dispatch(Event::OnChangeItemValue, {1.5});
  ASSERT_EQ(Errors(), 3);
  EXPECT_THAT(logged[1].message, testing::StartsWith("[EventSystemService] " + Event::OnChangeItemValue + ":"));
  EXPECT_THAT(logged[1].message, testing::HasSubstr("the listener of 'amount' takes 2 argument(s)"));
  // Only the end of the parameter list is compared, so the test does not depend on how the
  // namespace of Coin is printed.
  EXPECT_THAT(logged[1].message, testing::HasSubstr("Coin, int)"));
  EXPECT_THAT(logged[1].message, testing::HasSubstr("given 1 (double)"));
}

// The order is c, b, a, and b removes itself while it is being called. A walk by position that did
// not allow for this would step over a.
TEST_F(EventSystemServiceStaticTest, ListenerRemovingItselfDoesNotMakeTheWalkSkipTheNext) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  for (Listener* l : {a, b, c}) Listen(l, Event::OnUndoOrRecord);
  b->onPing = [](Listener& self) {
    EventSystemServiceStatic::RemoveListener(&self, Event::OnUndoOrRecord, self.Ping());
  };
  EXPECT_EQ(Dispatch(Event::OnUndoOrRecord), (Calls{"c", "b", "a"}));
  EXPECT_EQ(Dispatch(Event::OnUndoOrRecord), (Calls{"c", "a"}));
}

// c is called first and removes all three, itself included. Removal counts at once: b and a were
// still due in this dispatch and must not be called.
TEST_F(EventSystemServiceStaticTest, ListenerRemovingOthersDuringDispatchIsSafe) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  for (Listener* l : {a, b, c}) Listen(l, Event::OnRemovePlate);
  c->onPing = [a, b, c](Listener&) {
    for (Listener* l : {a, b, c}) EventSystemServiceStatic::RemoveListener(l, Event::OnRemovePlate, l->Ping());
  };
  EXPECT_EQ(Dispatch(Event::OnRemovePlate), (Calls{"c"}));
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnRemovePlate), 0u);
}

// Additions, unlike removals, wait for the next dispatch. The hook also registers under a second
// event name, which must not disturb the walk in progress.
TEST_F(EventSystemServiceStaticTest, RegistrationAddedDuringDispatchWaitsForTheNext) {
  Listener* a = Make("a");
  Listener* late = Make("late");
  Listen(a, Event::OnAddPlate);
  a->onPing = [late](Listener& self) {
    Listen(late, Event::OnAddPlate);
    Listen(late, Event::OnNewLevel);
    // Without this the second dispatch would register late again and log a duplicate. It comes
    // last because it destroys the running closure, and the captured late with it.
    self.onPing = nullptr;
  };
  EXPECT_EQ(Dispatch(Event::OnAddPlate), (Calls{"a"}));
  EXPECT_EQ(Dispatch(Event::OnAddPlate), (Calls{"late", "a"}));
}

// Destroying a receiver does not unregister it: the entry still counts, but dispatch passes over
// it without calling it or logging.
TEST_F(EventSystemServiceStaticTest, DestroyedListenerStaysListedButIsSkipped) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listen(a, Event::OnChangeMusicSetting);
  Listen(b, Event::OnChangeMusicSetting);
  engine::Object::DestroyImmediate(a->gameObject());

  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnChangeMusicSetting), 2u);
  EXPECT_EQ(Dispatch(Event::OnChangeMusicSetting), (Calls{"b"}));
  EXPECT_TRUE(logged.empty());

  // A new object may reuse the freed address; the stale registration must not be taken for its own.
  Listener* c = Make("c");
  Listen(c, Event::OnChangeMusicSetting);
  // The three are the stale entry of a, then b and c; only the last two are called.
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount(Event::OnChangeMusicSetting), 3u);
  EXPECT_EQ(Dispatch(Event::OnChangeMusicSetting), (Calls{"c", "b"}));
}

// Both components sit on one game object, so this also shows that the receiver is the component
// and not its object. An empty delegate equals another empty one but no bound one.
TEST_F(EventSystemServiceStaticTest, DelegatesAreEqualForTheSameMethodOnTheSameReceiver) {
  engine::GameObject* go = engine::GameObject::Create("pair");
  Listener* a = go->AddComponent<Listener>("a");
  Listener* b = go->AddComponent<Listener>("b");

  EXPECT_EQ(a->Ping(), a->Ping());
  EXPECT_EQ(EventDelegate::Bind(a, &Listener::OnLabel), EventDelegate::Bind(a, &Listener::OnLabel));
  EXPECT_FALSE(a->Ping() == b->Ping());
  EXPECT_FALSE(a->Ping() == EventDelegate::Bind(a, &Listener::OnOther));
  EXPECT_FALSE(a->Ping() == EventDelegate());
  EXPECT_EQ(EventDelegate(), EventDelegate());
}

}  // namespace
}  // namespace game
