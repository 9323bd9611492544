#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ReachabilityProbe.h"
#include "engine/util/Log.h"
#include "game/ui/HouseAdSettings.h"

namespace content {

// What the command line asks of one run of the game.
struct LaunchOptions {
  bool headless = false;
  std::optional<int64_t> frames;  // headless: stop after this many frames
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the platform's data folder
  std::string screenshot;  // headless: a PNG of the last frame
  bool drawEveryFrame = false;  // headless: draw frames nobody captures too
  engine::LogLevel logLevel = engine::LogLevel::Info;
  int width = 0, height = 0;  // 0: the mode's default
  std::string level;   // a level description to play
  std::string taps;    // headless, with a level: taps to replay
  std::string report;  // headless, with a level: where the outcome goes as JSON
  std::optional<double> seconds;  // headless replay: time limit after level entry
  bool autoplay = false;  // headless: play every shipped level with its shipped solution
  std::string script;  // headless: a whole-game test script to play
  std::string remoteConfig;  // a remote configuration file or http(s) URL
  bool testMode = false;  // developer mode: the level screen's hole switches and frame counter
  bool classicLives = false;  // classic play costs lives unless a fetched configuration turns them off
  std::optional<double> analyticsReadyAfter;  // developer: the primary analytics service is ready no sooner
  // Where the connection checks connect; none: no probe runs and the game counts as online.
  std::vector<engine::ReachabilityProbe::Endpoint> reachability;
  game::HouseAdSettings ads;  // how the house ads fill and fail
  bool help = false;

  static constexpr double DefaultReplaySeconds = 120;
  // Game time after which a script that has not finished fails.
  static constexpr double DefaultScriptSeconds = 3600;
};

struct LaunchParse {
  LaunchOptions options;
  std::string error;  // empty when the command line was understood
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchUsage(const std::string& program);

}  // namespace content
