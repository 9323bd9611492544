/*
 * Starts the game from its command line, at a window or headless, and turns the outcome into an
 * exit status. RunGame reads the input files first, then opens the store, starts the application,
 * connects drawing and services, and goes on to autoplay, a script, a single level or the normal
 * boot. Headless runs stop on a condition and print a summary, while a window runs until the
 * application ends. Once the services are up, every path leaves through ShutDown, and a failed
 * save there makes the status 1.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/AdTemplates.h"
#include "content/GameScript.h"
#include "content/GameScriptRunner.h"
#include "content/LaunchOptions.h"
#include "content/LevelReplay.h"
#include "content/LevelScene.h"
#include "content/LevelSession.h"
#include "content/Services.h"
#include "content/TapScript.h"
#include "content/TitleBackdrop.h"
#include "content/levelkit/ShippedLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/WorldRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/common/BoardLayers.h"
#include "game/economy/GameConfigController.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/services/CloudAnalyticsManager.h"
#include "game/services/InternetChecker.h"

namespace {

// Applies to a headless run that has no script, no level and no frame count of its own.
constexpr int64_t DefaultHeadlessFrames = 600;

// What a level run needs before the first frame: the description and, headless, the taps.
struct LevelRun {
  std::string description;
  // Stays empty when no taps file was named, and is handed to a replay only in a headless run.
  std::vector<content::Tap> taps;
};

// Prints its own error and returns false on the first file that cannot be read or parsed. A level
// without a taps file is a success with no taps.
bool PrepareLevelRun(const content::LaunchOptions& options, LevelRun& run) {
  std::string error;
  if (!content::ReadLevelFile(options.level, run.description, &error)) {
    std::fprintf(stderr, "plankdrop: cannot play the level: %s\n", error.c_str());
    return false;
  }
  if (options.taps.empty()) return true;
  std::string text;
  if (!game::LevelDescriptionIO::ReadBytes(options.taps, text, &error)) {
    std::fprintf(stderr, "plankdrop: cannot read the taps: %s\n", error.c_str());
    return false;
  }
  if (!content::ParseTaps(text, run.taps, &error)) {
    std::fprintf(stderr, "plankdrop: %s: %s\n", options.taps.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool WriteReport(const std::string& path, const content::LevelReport& report) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << report.ToJson();
  // Closed before the test, because buffered text may fail to reach the file only at this point.
  out.close();
  if (!out) {
    std::fprintf(stderr, "plankdrop: cannot write the report to '%s'\n", path.c_str());
    return false;
  }
  return true;
}

// Every shipped level played with its shipped solution through the real touch path.
int Autoplay(engine::Application& app) {
  const std::vector<content::ShippedLevel> levels = content::LoadShippedLevels();
  int passed = 0, failed = 0;
  for (const content::ShippedLevel& level : levels) {
    // A level that did not load counts as failed without being played.
    if (!level.error.empty()) {
      std::printf("%s: FAILED: %s\n", level.name.c_str(), level.error.c_str());
      ++failed;
      continue;
    }
    engine::GameObject* go = engine::GameObject::Create("LevelReplay");
    // The replay is created before the level's scene starts and must outlast that change to give
    // its report.
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* replay = go->AddComponent<content::LevelReplay>();
    replay->taps = level.taps;
    replay->timeLimit = 90;
    content::StartDescriptionLevel(level.bytes, level.name);
    // -1 sets no frame count, so the loop relies on the replay finishing; its taps and time limit
    // are therefore set beforehand.
    app.Run(-1, [replay] { return replay->Finished(); });
    const content::LevelReport report = replay->Report();
    if (report.won) {
      std::printf("%s: won %.1f s after entry in %d moves\n", level.name.c_str(), report.winTime.value_or(0), report.moves);
      ++passed;
    } else {
      std::printf("%s: FAILED: %d of %d plates left after %d moves\n", level.name.c_str(), report.platesRemaining,
                  report.platesRemaining + report.platesCompleted, report.moves);
      ++failed;
    }
    // Removed at once, so the next level does not start with this level's replay still present.
    engine::Object::DestroyImmediate(go);
    // Levels after a quit are in neither total: a quit during the third of ten leaves passed and
    // failed adding up to three.
    if (app.QuitRequested()) break;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed;
}

// Quits every component, which saves, and writes the store out; false when that last write failed.
bool ShutDown(engine::Application& app) {
  // The order matters: components save while they quit, so the store is written after that and
  // closed last.
  app.Shutdown();
  content::StopOutsideServices();
  content::StopServices();
  // A run without an open store counts as saved. RunGame notes IsOpen beforehand to tell that case
  // from a real save.
  const bool saved = !engine::KeyValueStore::IsOpen() || engine::KeyValueStore::Save();
  engine::KeyValueStore::Close();
  return saved;
}

// Level, taps and script are all read before the store or the application is opened, so a bad file
// returns 1 with neither of them to shut down.
int RunGame(const content::LaunchOptions& options) {
  engine::Log::SetMinimumLevel(options.logLevel);
  // Before the display starts, so a window's SIGINT and SIGTERM come here too.
  engine::StopSignal::Install();
  if (options.seed) engine::Random::SetSeed(*options.seed);
  // Has to precede the DataFolder::Get below, which decides where the store is opened.
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  game::GameConfigController::isTestMode = options.testMode;
  game::GameConfigController::classicLivesBuiltIn = options.classicLives;
  game::CloudAnalyticsManager::readyAfterSeconds = options.analyticsReadyAfter.value_or(0);
  game::InternetChecker::endpoints = options.reachability;

  LevelRun levelRun;
  if (!options.level.empty() && !PrepareLevelRun(options, levelRun)) return 1;
  std::vector<content::ScriptStep> script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    // Tells whether the file could be opened. An empty script passes this test and is left to
    // ParseGameScript.
    if (!in) {
      std::fprintf(stderr, "plankdrop: cannot read the script %s\n", options.script.c_str());
      return 1;
    }
    if (!content::ParseGameScript(text.str(), script, &why)) {
      std::fprintf(stderr, "plankdrop: %s: %s\n", options.script.c_str(), why.c_str());
      return 1;
    }
  }

  std::string error;
  if (!engine::KeyValueStore::Open(engine::DataFolder::Get(), &error)) {
    // The file is left as it is; this run keeps its settings in memory only.
    engine::Log::Error("[KeyValueStore] " + error);
  }

  engine::ApplicationDef def;
  def.headless = options.headless;
  def.headlessDrawEveryFrame = options.drawEveryFrame;
  def.display.width = options.width;
  def.display.height = options.height;
  engine::Application app;
  if (!app.Init(def, &error)) {
    // A run that asked to be headless has no fallback. A window run that fails tries again
    // headless, so from here on app.IsHeadless() decides, not options.headless.
    if (options.headless) {
      std::fprintf(stderr, "plankdrop: cannot start headless: %s\n", error.c_str());
      return 1;
    }
    std::printf("No display available (%s): running headless.\n", error.c_str());
    def.headless = true;
    if (!app.Init(def, &error)) {
      std::fprintf(stderr, "plankdrop: cannot start headless: %s\n", error.c_str());
      return 1;
    }
  }
  // A scene with a camera draws its world; until one exists the title backdrop stands in.
  engine::WorldRenderer world;
  world.SetSortingLayers(game::BoardLayers::SortingLayers());
  // The interface is drawn last so that it lies over the world or the backdrop. world is held by
  // reference and must stay alive until the application has shut down.
  app.SetDraw([&world](engine::Renderer2D& r) {
    if (!world.Draw(r)) content::DrawTitleBackdrop(r, engine::Time::UnscaledTime());
    engine::UiRenderer::Draw(r);
  });
  engine::GameObject* events = engine::GameObject::Create("EventSystem");
  engine::SceneManager::DontDestroyOnLoad(events);
  events->AddComponent<engine::EventSystem>();
  // Comes before any scene is asked for, whether by autoplay, by a single level or by the loading
  // screen.
  content::RegisterScenes();
  content::StartServices(!app.IsHeadless());
  content::UseAdSettings(options.ads);
  // Only a player at a window gets a browser; headless runs list the addresses they would open.
  engine::UrlOpener::SetLaunchBrowser(!app.IsHeadless());
  content::StartOutsideServices(options.remoteConfig);

  // Autoplay takes the whole run: nothing below is reached, and status 0 needs both no failed
  // level and a good save.
  if (options.autoplay) {
    const int failed = Autoplay(app);
    const bool saved = ShutDown(app);
    return failed == 0 && saved ? 0 : 1;
  }

  content::GameScriptRunner* runner = nullptr;
  if (!options.script.empty()) {
    engine::GameObject* go = engine::GameObject::Create("GameScriptRunner");
    engine::SceneManager::DontDestroyOnLoad(go);
    runner = go->AddComponent<content::GameScriptRunner>();
    runner->steps = script;
  }
  content::LevelReplay* replay = nullptr;
  if (!options.level.empty()) {
    // At a window no replay is made, so the level is left to the player and any taps that were
    // read go unused.
    if (app.IsHeadless()) {
      engine::GameObject* go = engine::GameObject::Create("LevelReplay");
      engine::SceneManager::DontDestroyOnLoad(go);
      replay = go->AddComponent<content::LevelReplay>();
      replay->taps = levelRun.taps;
      replay->timeLimit = options.seconds.value_or(content::LaunchOptions::DefaultReplaySeconds);
    }
    // The level is named after its file without folder or extension: "levels/a.json" runs as "a".
    content::StartDescriptionLevel(levelRun.description, std::filesystem::path(options.level).stem().string());
  } else {
    // A normal run boots through the loading screen to the main menu.
    engine::SceneManager::LoadSceneNow(content::LoadingSceneName);
  }

  int64_t frames = 0;
  int status = 0;
  if (app.IsHeadless()) {
    if (runner) {
      // limit is a point in time, not a length, so the time already on the clock is added to the
      // allowance.
      const double limit = engine::Time::UnscaledTime() + content::LaunchOptions::DefaultScriptSeconds;
      frames = app.Run(-1, [runner, limit] { return runner->Finished() || engine::Time::UnscaledTime() > limit; });
    } else if (replay) {
      frames = app.Run(-1, [replay] { return replay->Finished(); });
    } else {
      // With a screenshot one frame is held back for the picture taken below: 600 become 599 plus
      // 1. A count of 0 stays at 0 here, and the picture still adds its one frame.
      const int64_t limit = options.frames.value_or(DefaultHeadlessFrames);
      frames = app.Run(options.screenshot.empty() ? limit : std::max<int64_t>(0, limit - 1));
    }
    if (!options.screenshot.empty() && !engine::StopSignal::Received()) {
      app.RequestScreenshot(options.screenshot);
      frames += app.Run(1);
    }
    std::printf("Ran %lld frames headless (%.2f s of game time).\n", static_cast<long long>(frames),
                engine::Time::UnscaledTime());
    // The runner learns of a quit that no signal caused before it is asked whether the script
    // passed.
    if (runner && !engine::StopSignal::Received() && app.QuitRequested()) runner->GameQuit();
    if (runner && engine::StopSignal::Received() && !runner->Finished()) {
      // Asked to stop: the script was cut short, which is not a failure of the game.
      std::printf("Script stopped by %s before it finished.\n", engine::StopSignal::Name(engine::StopSignal::Received()));
    } else if (runner) {
      if (runner->Passed()) {
        std::printf("Script passed: %zu steps%s.\n", runner->steps.size(),
                    runner->QuitByGame() ? ", then the game quit" : "");
      } else {
        std::printf("Script failed: %s\n", runner->Finished() ? runner->Failure().c_str() : "it did not finish in time");
        status = 1;
      }
    }
    if (replay) {
      const content::LevelReport report = replay->Report();
      // A board that never started is a failure, but a level that was played and not won leaves
      // the status alone. The report file is written in all of these cases, and failing to write
      // it does set the status.
      if (!report.entered) {
        std::printf("The level never started: its board could not be built.\n");
        status = 1;
      } else if (report.won) {
        std::printf("Level won %.2f s after entry with %d moves.\n", report.winTime.value_or(0), report.moves);
      } else {
        std::printf("Level not won: %d plates left after %d moves.\n", report.platesRemaining, report.moves);
      }
      if (!options.report.empty() && !WriteReport(options.report, report)) status = 1;
    }
  } else {
    frames = app.Run();
  }
  if (!app.LastScreenshotError().empty()) status = 1;
  // Read now because ShutDown closes the store, after which IsOpen could no longer tell whether
  // there had been one.
  const bool hasStore = engine::KeyValueStore::IsOpen();
  const bool saved = ShutDown(app);
  if (!saved) status = 1;
  // A signal adds this line but does not change the status. The missing store is tested first,
  // because ShutDown returns true in that case too and the message would otherwise claim that
  // progress was saved.
  if (const int signal = engine::StopSignal::Received()) {
    const char* outcome = !hasStore ? "nothing was saved, as this run had no store (see the log)"
                          : saved   ? "progress saved"
                                    : "the last save failed (see the log)";
    std::printf("Stopped by %s; %s.\n", engine::StopSignal::Name(signal), outcome);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const content::LaunchParse parse = content::ParseLaunchOptions(args);
  // A bad command line prints the usage to stderr with status 2; asking for help prints the same
  // text to stdout with status 0.
  if (!parse.error.empty()) {
    std::fprintf(stderr, "plankdrop: %s\n%s", parse.error.c_str(), content::LaunchUsage("plankdrop").c_str());
    return 2;
  }
  if (parse.options.help) {
    std::printf("%s", content::LaunchUsage("plankdrop").c_str());
    return 0;
  }
  return RunGame(parse.options);
}
