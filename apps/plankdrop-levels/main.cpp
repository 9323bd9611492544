/*
 * Command-line tool that checks, solves, generates, pictures and edits level description files.
 * main picks the command by its first word and number of arguments, and the function behind it
 * returns the exit status: 0 when the work succeeded, 1 when it failed, 2 when the command line
 * cannot be used. Existing levels come in through ReadLevel, which hands back both the bytes and
 * the decoded data. The two commands that change a level in place share one order of steps: keep
 * the old bytes, write, read back, compare, and restore the old bytes if the result differs.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/LevelReplay.h"
#include "content/LevelScene.h"
#include "content/LevelSession.h"
#include "content/Services.h"
#include "content/TapScript.h"
#include "content/levelkit/ExtraHoleSpot.h"
#include "content/levelkit/LevelGenerator.h"
#include "content/levelkit/LevelSolver.h"
#include "content/levelkit/LevelValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Gzip.h"
#include "engine/util/Log.h"
#include "game/common/BoardLayers.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelLimits.h"
#include "game/levels/LevelToolDataJson.h"

namespace {

const char* Usage() {
  return "usage: plankdrop-levels COMMAND ...\n"
         "  validate FILE...           check level descriptions; exit 0 when every file passes\n"
         "  solve FILE [--out TAPS]    find moves that win, proven in the real game; write the taps\n"
         "  generate --seed N --difficulty D --out FILE\n"
         "                             a new level of difficulty D (1 to 80), proven beatable; its\n"
         "                             winning taps go beside it with the extension .taps;\n"
         "                             --dump DIR keeps every layout tried, with why it was not taken;\n"
         "                             --obstacles saw,key,ice,bomb,fan places each named obstacle\n"
         "                             once, where it takes part in the win\n"
         "  render FILE OUT.png        a picture of the built board\n"
         "  fill [--force] FILE...     give the add-hole booster's extra hole the spot the game\n"
         "                             would choose; one that has a spot keeps it unless --force;\n"
         "                             nothing else in the description changes\n"
         "  time FILE SECONDS          give the level a time limit of whole seconds (0: not timed);\n"
         "                             nothing else in the description changes\n";
}

// Prints the reason for a failure itself, so callers need only count it or return. The second step
// is skipped when the first fails, which leaves error describing the step that went wrong.
bool ReadLevel(const std::string& path, std::string& bytes, game::LevelToolData& data) {
  std::string error;
  if (!content::ReadLevelFile(path, bytes, &error) || !game::LevelDescriptionIO::Decode(bytes, data, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

// An unreadable file and one with several problems each count as one failure, and the loop goes on
// to the remaining files. Three files, one of them with four problems, end as "2 passed, 1 failed"
// and exit status 1.
int Validate(const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    std::string bytes;
    game::LevelToolData data;
    if (!ReadLevel(file, bytes, data)) {
      ++failed;
      continue;
    }
    const std::vector<std::string> problems = content::ValidateLevel(data);
    for (const std::string& problem : problems) std::printf("%s: %s\n", file.c_str(), problem.c_str());
    if (problems.empty()) {
      // A missing limit and a limit of 0 are both reported as an untimed level.
      const int limit = data.timeLimit.value_or(0);
      if (limit > 0) {
        std::printf("%s: ok, timed %d s\n", file.c_str(), limit);
      } else {
        std::printf("%s: ok\n", file.c_str());
      }
    } else {
      ++failed;
    }
  }
  // Each file adds at most one to failed, so the unsigned subtraction cannot wrap below zero.
  std::printf("%zu passed, %d failed\n", files.size() - static_cast<size_t>(failed), failed);
  return failed == 0 ? 0 : 1;
}

int Solve(const std::string& file, const std::string& out) {
  std::string bytes;
  // Decoded only to prove that the file reads as a level; the solver itself works from the bytes.
  game::LevelToolData data;
  if (!ReadLevel(file, bytes, data)) return 1;
  const content::LevelSolver solver;
  const content::LevelSolver::Result result = solver.Solve(bytes);
  // Printed whether or not a solution was found, so it comes before the early return.
  for (const std::string& refused : result.refused) std::printf("  refused: %s\n", refused.c_str());
  if (!result.solved) {
    std::printf("%s: not solved (%s); %zu states searched\n", file.c_str(), result.message.c_str(), result.statesSearched);
    return 1;
  }
  // Each move takes two taps in a row, and the second is the destination: move 0 reads taps[1],
  // move 2 reads taps[5]. Moves and nails are counted from 0 in the result and shown from 1.
  for (size_t i = 0; i < result.moves.size(); ++i) {
    const content::Tap& to = result.taps[2 * i + 1];
    std::printf("%zu. Nail %d to (%.2f, %.2f)\n", i + 1, result.moves[i].nail + 1, to.world.x, to.world.y);
  }
  std::printf("%s: solved in %zu moves; %zu states searched in %d searches\n", file.c_str(), result.moves.size(),
              result.statesSearched, result.searches);
  if (!out.empty()) {
    std::ofstream stream(out, std::ios::binary | std::ios::trunc);
    stream << "# " << result.moves.size() << " moves, proven in the game\n" << content::FormatTaps(result.taps);
    // Closing pushes out what is still buffered, so the test that follows sees a write that fails
    // late, such as on a full disk, as well as a file that could not be opened.
    stream.close();
    if (!stream) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}

// Plays the level in the headless game just far enough for the board to be entered, then captures
// one frame. The level is read first, so a bad file ends the command before the application
// starts.
int Render(const std::string& file, const std::string& png) {
  std::string bytes;
  game::LevelToolData data;
  if (!ReadLevel(file, bytes, data)) return 1;
  engine::ApplicationDef def;
  def.headless = true;
  engine::Application app;
  std::string error;
  if (!app.Init(def, &error)) {
    std::fprintf(stderr, "cannot start headless: %s\n", error.c_str());
    return 1;
  }
  engine::WorldRenderer world;
  world.SetSortingLayers(game::BoardLayers::SortingLayers());
  // The callback holds world by reference, so world has to stay alive for as long as app runs
  // frames.
  app.SetDraw([&world](engine::Renderer2D& r) { world.Draw(r); });
  content::RegisterScenes();
  content::StartServices(false);
  engine::GameObject* go = engine::GameObject::Create("LevelReplay");
  // The replay object is made before the level's scene is started and has to survive that change,
  // because the run below asks it when the board was entered.
  engine::SceneManager::DontDestroyOnLoad(go);
  auto* replay = go->AddComponent<content::LevelReplay>();
  content::StartDescriptionLevel(bytes, std::filesystem::path(file).stem().string());
  // Runs 600 frames at most and stops sooner once the replay has an entry time.
  app.Run(600, [replay] { return replay->enteredAt().has_value(); });
  // The request is made ahead of the frame that serves it, so one more frame must run before the
  // error text says anything about the picture.
  app.RequestScreenshot(png);
  app.Run(1);
  const std::string shotError = app.LastScreenshotError();
  app.Shutdown();
  if (!shotError.empty()) {
    std::fprintf(stderr, "cannot write %s: %s\n", png.c_str(), shotError.c_str());
    return 1;
  }
  return 0;
}

// Each file keeps its form (gzip or plain JSON) and everything but its extra hole's place; the file
// is read back before the next one, and a description that would read otherwise is put back as it was.
int Fill(const std::vector<std::string>& files, bool force) {
  int failed = 0;
  for (const std::string& file : files) {
    // before keeps the file exactly as it is on disk, for the gzip test and for putting it back;
    // data is the decoded level.
    std::string before, stored, error;
    game::LevelToolData data;
    if (!game::LevelDescriptionIO::ReadBytes(file, before, &error) || !ReadLevel(file, stored, data)) {
      // ReadLevel prints from an error string of its own, so this one is set only when ReadBytes
      // failed and no failure is reported twice.
      if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
      ++failed;
      continue;
    }
    // A level with no extra-hole record and one whose record has no transform both give an empty
    // optional. The conditional makes a temporary, which the const reference keeps alive until the
    // end of this pass.
    const auto& placed = data.lockedHoleToolData ? data.lockedHoleToolData->transformToolData : std::nullopt;
    if (placed && placed->IsAvailable() && !force) {
      std::printf("%s: kept at (%.2f, %.2f)\n", file.c_str(), (*placed->position)[0], (*placed->position)[1]);
      continue;
    }
    // This copy is both what gets written and what the reread level must equal.
    game::LevelToolData filled = data;
    // A level with no spot to give fails here, before anything has been written, so there is
    // nothing to restore.
    if (!content::PlaceExtraHole(filled, &error)) {
      std::printf("%s: %s\n", file.c_str(), error.c_str());
      ++failed;
      continue;
    }
    bool written = false;
    if (engine::IsGzip(before)) {
      written = game::LevelDescriptionIO::WriteFile(file, filled, &error);
    } else {
      // A text written by hand keeps its layout and its keys; only the extra hole's record is new.
      game::LevelJson text = game::LevelJson::parse(before, nullptr, false);
      // The record is cut out of a full write of the filled level and put into the parsed text, so
      // the other keys there are not replaced by the writer's.
      text["lockedHoleToolData"] = game::LevelToolDataJson::Write(filled)["lockedHoleToolData"];
      written = game::LevelDescriptionIO::WriteBytes(file, text.dump(1) + "\n", &error);
    }
    std::string reread;
    game::LevelToolData back;
    if (!written || !content::ReadLevelFile(file, reread, &error) || !game::LevelDescriptionIO::Decode(reread, back, &error) ||
        back != filled) {
      // No step gave a reason when the comparison alone failed, so one is supplied for the
      // message.
      if (error.empty()) error = "it reads back otherwise";
      // An error from the restoring write goes into its own string, so the message below still
      // names the first cause.
      std::string ignored;
      game::LevelDescriptionIO::WriteBytes(file, before, &ignored);
      std::fprintf(stderr, "%s: not filled, left as it was: %s\n", file.c_str(), error.c_str());
      ++failed;
      continue;
    }
    const auto& at = *filled.lockedHoleToolData->transformToolData->position;
    std::printf("%s: extra hole at (%.2f, %.2f)\n", file.c_str(), at[0], at[1]);
  }
  return failed == 0 ? 0 : 1;
}

// Accepts a base-10 number only when it uses up the text: "12" passes, "12x" stops at the x and
// fails, and empty text fails. "-1" passes, so callers check the range. out is written even when
// the result is false.
bool ParseWhole(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == 0;
}

// Sets or clears the level's time limit and nothing else: a gzip file is written again from what it
// read, a text written by hand keeps its layout. The file is read back, and put back as it was should
// it read otherwise.
int SetTimeLimit(const std::string& file, const std::string& secondsText) {
  long long seconds = -1;
  // The range is checked while the value is still a long long, so a huge number is refused here
  // instead of being cut down by the later cast to int.
  if (!ParseWhole(secondsText, seconds) || seconds < 0 || seconds > game::LevelLimits::kMaxTimeLimitSeconds) {
    std::fprintf(stderr, "plankdrop-levels time: '%s' is not a time limit; whole seconds from 0 (not timed) to %d are\n",
                 secondsText.c_str(), game::LevelLimits::kMaxTimeLimitSeconds);
    return 2;
  }
  std::string before, stored, error;
  game::LevelToolData data;
  if (!game::LevelDescriptionIO::ReadBytes(file, before, &error) || !ReadLevel(file, stored, data)) {
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  game::LevelToolData timed = data;
  // Zero becomes an absent limit, not a stored 0. The plain-text branch matches this by erasing
  // the key, so the level read back can equal timed.
  if (seconds > 0) {
    timed.timeLimit = static_cast<int>(seconds);
  } else {
    timed.timeLimit.reset();
  }
  bool written = false;
  if (engine::IsGzip(before)) {
    written = game::LevelDescriptionIO::WriteFile(file, timed, &error);
  } else {
    game::LevelJson text = game::LevelJson::parse(before, nullptr, false);
    if (timed.timeLimit) {
      text["timeLimit"] = *timed.timeLimit;
    } else {
      text.erase("timeLimit");
    }
    written = game::LevelDescriptionIO::WriteBytes(file, text.dump(1) + "\n", &error);
  }
  std::string reread;
  game::LevelToolData back;
  if (!written || !content::ReadLevelFile(file, reread, &error) || !game::LevelDescriptionIO::Decode(reread, back, &error) ||
      back != timed) {
    if (error.empty()) error = "it reads back otherwise";
    std::string ignored;
    game::LevelDescriptionIO::WriteBytes(file, before, &ignored);
    std::fprintf(stderr, "%s: not changed, left as it was: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  if (seconds > 0) {
    std::printf("%s: timed %lld s\n", file.c_str(), seconds);
  } else {
    std::printf("%s: not timed\n", file.c_str());
  }
  return 0;
}

// Reads its options as name and value pairs. An accepted pair continues the loop, and whatever
// falls through is refused: "--difficulty 81" parses as a number, misses the range and ends in the
// "cannot use" message.
int Generate(const std::vector<std::string>& args) {
  // -1 stands for "not given", which works because accepted seeds start at 0 and difficulties at
  // 1.
  long long seed = -1, difficulty = -1;
  std::string out, dump;
  std::vector<content::ObstacleKind> obstacles;
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--seed" && ParseWhole(args[i + 1], seed) && seed >= 0) continue;
    if (args[i] == "--difficulty" && ParseWhole(args[i + 1], difficulty) && difficulty >= 1 && difficulty <= 80) continue;
    if (args[i] == "--out" && !args[i + 1].empty()) {
      out = args[i + 1];
      continue;
    }
    if (args[i] == "--dump" && !args[i + 1].empty()) {
      dump = args[i + 1];
      continue;
    }
    if (args[i] == "--obstacles") {
      std::string error;
      if (content::ParseObstacleKinds(args[i + 1], obstacles, &error)) continue;
      std::fprintf(stderr, "plankdrop-levels generate: --obstacles %s: %s\n%s", args[i + 1].c_str(), error.c_str(), Usage());
      return 2;
    }
    std::fprintf(stderr, "plankdrop-levels generate: cannot use '%s %s'\n%s", args[i].c_str(), args[i + 1].c_str(), Usage());
    return 2;
  }
  // An odd last word never enters the loop, so it is caught here: "--seed 7 --out" has three
  // words, and the loop ends after the first pair.
  if (args.size() % 2 != 0 || seed < 0 || difficulty < 0 || out.empty()) {
    std::fprintf(stderr, "plankdrop-levels generate needs --seed N, --difficulty 1..80 and --out FILE\n%s", Usage());
    return 2;
  }
  content::GeneratorOptions options;
  // Both casts keep the value, since the seed is known to be at least 0 and the difficulty to lie
  // between 1 and 80.
  options.seed = static_cast<uint64_t>(seed);
  options.difficulty = static_cast<int>(difficulty);
  options.dumpFolder = dump;
  options.obstacles = obstacles;
  std::string report;
  const std::optional<content::GeneratedLevel> level = content::GenerateLevel(options, &report);
  if (!level) {
    std::fprintf(stderr, "no level: %s\n", report.c_str());
    return 1;
  }
  std::string error;
  if (!game::LevelDescriptionIO::WriteFile(out, level->level, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Only the extension changes, so "new/a.json" puts its taps in "new/a.taps".
  const std::filesystem::path taps = std::filesystem::path(out).replace_extension(".taps");
  std::ofstream stream(taps, std::ios::binary | std::ios::trunc);
  // Two taps make a move, so 12 taps are announced as 6 moves.
  stream << "# " << level->taps.size() / 2 << " moves, proven in the game\n" << content::FormatTaps(level->taps);
  stream.close();
  if (!stream) {
    std::fprintf(stderr, "cannot write %s\n", taps.c_str());
    return 1;
  }
  const content::LevelMetrics& m = level->metrics;
  // The number of dead ends is shown only when the search covered all reachable states. In the
  // same way, the line below says "at most" before the move count unless the solution is marked as
  // the shortest.
  const std::string deadEnds = m.exhaustive ? "all reachable, " + std::to_string(m.deadEnds) + " dead ends" : "more not searched";
  std::printf("%s: %d plates on %d layers, %d nails, %d holes (%d free), won in %s%d moves; %zu states (%s); layout %d\n",
              out.c_str(), m.plates, m.layers, m.nails, m.holes, m.freeHoles, m.shortest ? "" : "at most ", m.solutionLength, m.statesSearched,
              deadEnds.c_str(), level->attempt);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  const std::string command = args.empty() ? "" : args[0];
  // A known command with the wrong number of arguments matches none of these tests and falls
  // through to the usage message and status 2.
  if (command == "validate" && args.size() >= 2) return Validate({args.begin() + 1, args.end()});
  if (command == "solve" && (args.size() == 2 || (args.size() == 4 && args[2] == "--out"))) {
    return Solve(args[1], args.size() == 4 ? args[3] : "");
  }
  if (command == "generate") return Generate({args.begin() + 1, args.end()});
  if (command == "render" && args.size() == 3) return Render(args[1], args[2]);
  if (command == "fill" && args.size() >= 2) {
    // --force counts only directly after the command; further along it would be taken for a file
    // name. "fill --force" with no file falls through to the usage message.
    const bool force = args[1] == "--force";
    if (!force || args.size() >= 3) return Fill({args.begin() + (force ? 2 : 1), args.end()}, force);
  }
  if (command == "time" && args.size() == 3) return SetTimeLimit(args[1], args[2]);
  if (command == "--help" || command == "-h") {
    std::printf("%s", Usage());
    return 0;
  }
  // The joined string is a temporary that lives until the whole call ends, so its c_str() stays
  // valid while fprintf reads it.
  std::fprintf(stderr, "plankdrop-levels: %s\n%s",
               command.empty() ? "a command is needed" : ("cannot read the command line at '" + command + "'").c_str(), Usage());
  return 2;
}
