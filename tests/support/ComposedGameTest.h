#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameScript.h"
#include "content/GameScriptRunner.h"
#include "content/LevelScene.h"
#include "content/Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/loop/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/services/LocalAnalytics.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace testing_support {

// The whole game booted the way the executable boots it headless, with a data folder of the test's
// own: the key-value store, a headless application on the virtual clock, the event system, the
// scenes, the lasting and the outside services, and the loading scene. Scripts play on it through
// the application's own input; ShutDown ends it as quitting does, and Boot starts it again on the
// same data folder.
class ComposedGameTest : public EngineTest {
 public:
  // Right after a map's last sub-level is won: the win screen's Next, the gem chest (full after every
  // level) claimed and its reveal dismissed; the menu is up at the end.
  static constexpr const char* ThroughWinScreen =
      "wait 4\nexpect PopupWin visible\ntap PopupWin/NextButton\nwait 3\ntap PopupWin/ClaimButton\nwait 0.6\n"
      "tap PopupReceiveReward/TapToContinue\nwait 1\n";

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataFolder::SetOverride(data.String());
    Boot();
  }
  void TearDown() override {
    ShutDown();
    engine::DataFolder::SetOverride("");
    engine::Physics2D::Reset();
    EngineTest::TearDown();
  }

  void Boot() {
    std::string error;
    ASSERT_TRUE(engine::KeyValueStore::Open(engine::DataFolder::Get(), &error)) << error;
    app = std::make_unique<engine::Application>();
    engine::ApplicationDef def;
    def.headless = true;
    def.display.width = screenWidth;
    def.display.height = screenHeight;
    ASSERT_TRUE(app->Init(def, &error)) << error;
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    engine::SceneManager::DontDestroyOnLoad(events);
    events->AddComponent<engine::EventSystem>();
    content::RegisterScenes();
    content::StartServices(false);
    content::StartOutsideServices(remoteConfig);
    engine::SceneManager::LoadSceneNow(content::LoadingSceneName);
  }

  void ShutDown() {
    if (!app) return;
    app->Shutdown();
    content::StopOutsideServices();
    content::StopServices();
    engine::KeyValueStore::Close();
    app.reset();
  }

  // Plays the script to its end (or for at most `seconds` of game time); the runner stays for the
  // test to read and is removed by the next Play.
  const content::GameScriptRunner& Play(const std::string& script, double seconds = 300) {
    std::vector<content::ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(content::ParseGameScript(script, steps, &error)) << error;
    if (runner) engine::Object::DestroyImmediate(runner->gameObject());
    engine::GameObject* go = engine::GameObject::Create("GameScriptRunner");
    engine::SceneManager::DontDestroyOnLoad(go);
    content::GameScriptRunner* playing = go->AddComponent<content::GameScriptRunner>();
    playing->steps = std::move(steps);
    runner = playing;
    const double limit = engine::Time::UnscaledTime() + seconds;
    app->Run(-1, [playing, limit] { return playing->Finished() || engine::Time::UnscaledTime() > limit; });
    return *playing;
  }

  // Plays the script and fails the test at its first failing step.
  void Run(const std::string& script) {
    const auto& played = Play(script);
    ASSERT_TRUE(played.Passed()) << played.Failure();
  }
  // The record as the game keeps it in memory.
  static game::SaveData& Saved() {
    game::SaveController* save = game::SaveController::Instance();
    if (!save) throw std::runtime_error("the game has no save controller");
    return save->GetSaveData();
  }
  // The record as the store holds it now, not as the game keeps it in memory.
  static game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(game::SaveDataJson::FromText(game::PersistentValues::SaveText().value_or(""), stored, nullptr));
    return stored;
  }
  // The analytics lines the primary service got for the event `name`.
  std::vector<std::string> Logged(const std::string& name) const {
    std::ifstream in(std::filesystem::path(data.String()) / game::LocalAnalytics::FileName);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"service\":\"primary\"") != std::string::npos &&
          line.find("\"name\":\"" + name + "\"") != std::string::npos) {
        found.push_back(line);
      }
    }
    return found;
  }
  // The button of a shown object, to press it more than once in a frame.
  static engine::Button& Press(const std::string& path) {
    engine::GameObject* object = content::GameScriptRunner::FindVisible(path);
    engine::Button* press = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!press) throw std::runtime_error("nothing to press at " + path);
    return *press;
  }

  testsupport::TempFolder data;
  // Where the outside services take the remote configuration from; empty: the data folder's file.
  std::string remoteConfig;
  // The off-screen surface's size in pixels; zero takes the headless default, 1080 x 1920.
  int screenWidth = 0;
  int screenHeight = 0;
  std::unique_ptr<engine::Application> app;
  engine::Handle<content::GameScriptRunner> runner;
};

}  // namespace testing_support
