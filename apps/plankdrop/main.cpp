#include <cstdio>
#include <string>
#include <vector>

#include "content/LaunchOptions.h"
#include "content/TitleBackdrop.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {

constexpr int64_t DefaultHeadlessFrames = 600;

int RunGame(const content::LaunchOptions& options) {
  engine::Log::SetMinimumLevel(options.logLevel);
  if (options.seed) engine::Random::SetSeed(*options.seed);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);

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
  app.SetDraw([&world](engine::Renderer2D& r) {
    if (!world.Draw(r)) content::DrawTitleBackdrop(r, engine::Time::UnscaledTime());
  });

  int64_t frames = 0;
  if (app.IsHeadless()) {
    const int64_t limit = options.frames.value_or(DefaultHeadlessFrames);
    if (!options.screenshot.empty()) {
      frames = app.Run(limit > 0 ? limit - 1 : 0);
      app.RequestScreenshot(options.screenshot);
      frames += app.Run(1);
    } else {
      frames = app.Run(limit);
    }
    std::printf("Ran %lld frames headless (%.2f s of game time).\n", static_cast<long long>(frames),
                engine::Time::UnscaledTime());
  } else {
    frames = app.Run();
  }
  const bool screenshotFailed = !app.LastScreenshotError().empty();
  app.Shutdown();
  engine::KeyValueStore::Close();
  return screenshotFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const content::LaunchParse parse = content::ParseLaunchOptions(args);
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
