/*
 * Runs the application headless and checks how its loop counts frames, delivers pause and quit to
 * components, reacts to stop signals and decides when to draw. Small probe components record what
 * reaches them, and the tests compare those records with the frame count that Run returns. Input
 * is queued first and takes effect in the next Run. Signal handlers and the frame loop are
 * process-wide state, so the tests that touch them reset them around their runs.
 */
#include "engine/loop/Application.h"

#include <csignal>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/KeyValueStoreFile.h"
#include "engine/platform/StopSignal.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class PauseListener : public Component {
 public:
  std::vector<bool> pauses;
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class QuitProbe : public Component {
 public:
  // The flag belongs to the caller and must outlive the component, because the result is read
  // after shutdown has destroyed the probe.
  explicit QuitProbe(bool* seen) : seen_(seen) {}

 protected:
  void OnApplicationQuit() override { *seen_ = true; }

 private:
  bool* seen_;
};

// Raises a signal in the update of the given frame, as a signal arriving mid-frame would.
class SignalRaiser : public Component {
 public:
  SignalRaiser(int signal, int frame) : signal_(signal), frame_(frame) {}

 protected:
  void Update() override {
    // The counter goes up before the comparison, so frames count from 1: with frame_ = 3 the
    // signal is raised in the third update, and only once.
    if (++frames_ == frame_) std::raise(signal_);
  }

 private:
  int signal_;
  int frame_;
  int frames_ = 0;
};

class ApplicationTest : public testing_support::EngineTest {
 protected:
  Application app;
  void SetUp() override {
    // The base fixture is set up before the application is initialised on top of it.
    EngineTest::SetUp();
    ApplicationDef def;
    def.headless = true;
    def.display.width = 90;
    def.display.height = 160;
    std::string error;
    ASSERT_TRUE(app.Init(def, &error)) << error;
  }
};

TEST_F(ApplicationTest, HeadlessRunsOnTheVirtualClockForFramesOrUntilACondition) {
  auto* listener = GameObject::Create("l")->AddComponent<PauseListener>();
  EXPECT_EQ(app.Run(30), 30);
  // Thirty frames make half a second, so the virtual clock moves 1/60 s a frame however fast the
  // test runs.
  EXPECT_NEAR(Time::UnscaledTime(), 0.5, 1e-9);
  EXPECT_EQ(listener->updates, 30);
  // A negative count sets no frame limit, so the condition alone ends the run. It starts at 30
  // updates and needs 42, hence 12 more frames.
  EXPECT_EQ(app.Run(-1, [&] { return listener->updates >= 42; }), 12);
  EXPECT_EQ(Time::FrameCount(), 42);
}

TEST_F(ApplicationTest, PauseChangesAndQuitReachComponents) {
  // A Handle is used because it turns false once the component is destroyed, which the last check
  // reads; a raw pointer would dangle there.
  Handle<PauseListener> listener(GameObject::Create("l")->AddComponent<PauseListener>());
  app.GetInput().QueueApplicationPause(true);
  app.GetInput().QueueApplicationPause(true);  // repeated: reported once
  app.Run(1);
  app.GetInput().QueueApplicationPause(false);
  app.Run(1);
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
  // Quit reaches the component before the scene is torn down.
  bool quitSeen = false;
  GameObject::Create("probe")->AddComponent<QuitProbe>(&quitSeen);
  app.Shutdown();
  EXPECT_TRUE(quitSeen);
  EXPECT_FALSE(listener) << "every scene is gone after shutdown";
}

// Going to the background writes the key-value store out, so a game ended there keeps what it stored.
TEST_F(ApplicationTest, PausingWritesTheStoreOut) {
  testsupport::TempFolder folder;
  std::string error;
  // The store is closed first so that Open can attach it to the temporary folder.
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(folder.String(), &error)) << error;
  KeyValueStore::SetString("save", "{}");
  app.GetInput().QueueApplicationPause(true);
  app.Run(1);
  // A second store object reads the folder while the first is still open, so the value can only
  // have come from what the pause wrote to disk.
  KeyValueStoreFile other;
  ASSERT_TRUE(other.Open(folder.String(), &error)) << error;
  EXPECT_EQ(other.GetString("save", ""), "{}");
  other.Close();
  KeyValueStore::Close();
}

// The handler only notes the signal; the loop ends after the frame in which it arrived.
class ApplicationStopTest : public testing_support::EngineTest {};

TEST_F(ApplicationStopTest, AStopSignalEndsTheRunAfterItsFrame) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // Both signals share one test body, so the frame loop is reset before each application is
    // built.
    FrameLoop::ResetAll();
    Application app;
    ApplicationDef def;
    def.headless = true;
    def.display.width = 90;
    def.display.height = 160;
    std::string error;
    ASSERT_TRUE(app.Init(def, &error)) << error;
    // As a game started from a terminal has them, whatever the test runner left.
    std::signal(signal, SIG_DFL);
    // Install leaves an ignored signal ignored, so the default action has to be in place before
    // this call or the signal would never be noted.
    StopSignal::Install();
    GameObject::Create("raiser")->AddComponent<SignalRaiser>(signal, 3);
    EXPECT_EQ(app.Run(100), 3) << StopSignal::Name(signal);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(StopSignal::Received(), signal);
    EXPECT_EQ(CountLogged(LogLevel::Info,
                          std::string("[Application] ") + StopSignal::Name(signal) + " received: quitting"),
              1);
    // The noted signal outlives the application; left in place, SIGINT's pass would begin with
    // SIGTERM already received.
    StopSignal::Clear();
    app.Shutdown();
  }
}

TEST_F(ApplicationStopTest, ASignalIgnoredAtStartStaysIgnored) {
  Application app;
  ApplicationDef def;
  def.headless = true;
  def.display.width = 90;
  def.display.height = 160;
  std::string error;
  ASSERT_TRUE(app.Init(def, &error)) << error;
  // SIG_IGN has to be set before Install, which is what makes it the state found at the start. The
  // old handler is kept to be restored below.
  const auto previous = std::signal(SIGINT, SIG_IGN);
  StopSignal::Install();
  GameObject::Create("raiser")->AddComponent<SignalRaiser>(SIGINT, 2);
  // The signal is raised in the second frame, yet all five frames run.
  EXPECT_EQ(app.Run(5), 5);
  EXPECT_EQ(StopSignal::Received(), 0);
  std::signal(SIGINT, previous);
  // Install was not kept from handling SIGTERM, so its default action is put back for later tests.
  std::signal(SIGTERM, SIG_DFL);
  app.Shutdown();
}

TEST_F(ApplicationTest, HeadlessDrawsOnlyTheFramesItCaptures) {
  int draws = 0;
  app.SetDraw([&](Renderer2D&) { ++draws; });
  app.Run(10);
  EXPECT_EQ(draws, 0);
  testsupport::TempFolder temp;
  std::filesystem::create_directories(temp.Path());
  app.RequestScreenshot((temp.Path() / "shot.png").string());
  app.Run(1);
  // One draw in total: the ten frames before the request stayed undrawn.
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "shot.png"));
}

TEST(ApplicationDrawing, EveryFrameWhenAsked) {
  // This test has no fixture, so it resets the frame loop itself and shuts the application down at
  // the end.
  engine::FrameLoop::ResetAll();
  Application app;
  ApplicationDef def;
  def.headless = true;
  def.headlessDrawEveryFrame = true;
  def.display.width = 90;
  def.display.height = 160;
  std::string error;
  ASSERT_TRUE(app.Init(def, &error)) << error;
  int draws = 0;
  app.SetDraw([&](Renderer2D&) { ++draws; });
  app.Run(5);
  EXPECT_EQ(draws, 5);
  app.Shutdown();
}

}  // namespace
}  // namespace engine
