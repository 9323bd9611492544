/*
 * Turns the command line into a LaunchOptions or an error text, and supplies the usage text.
 * ParseLaunchOptions reads the arguments once from left to right and stops at the first one it
 * cannot accept, then checks which options may be combined. An empty error string is the sign of
 * success throughout. Options read before a failure stay set in the result, so a caller has to
 * look at the error before using them.
 */
#include "content/LaunchOptions.h"

#include <charconv>

#include "engine/net/HttpGet.h"

namespace content {
namespace {

// Accepts the text only if the number uses up all of it: "12" passes, while "12x", " 12", "+12"
// and an empty text fail, as does a value too large for T. After a failure such as "12x", out may
// already hold 12, so callers must go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first lowercase x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. Both sides must lie between 1 and 8192. The outputs are written during
// parsing, before the range is checked.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 &&
         h <= 8192;
}

}  // namespace

// Expects the arguments without the program name, since a word that matches no option is an error.
// When an option with a single value is repeated, the last one wins.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
  LaunchParse result;
  LaunchOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as it stands, even one that begins with dashes, and advances the
    // loop index so that the value is not then read as an option. With no argument left it sets
    // the error and returns false.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--test-mode") {
      o.testMode = true;
    } else if (arg == "--classic-lives") {
      o.classicLives = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later unknown option still produces an error alongside
      // the help flag.
      o.help = true;
    } else if (arg == "--frames") {
      int64_t n = 0;
      // No switch encloses these branches, so each break leaves the argument loop itself and goes
      // on to the combination checks.
      if (!value(v)) break;
      // Zero is accepted. Because frames is an optional, a given 0 still counts as set in the
      // checks after the loop.
      if (!ParseNumber(v, n) || n < 0) {
        result.error = "--frames takes a whole number of frames, not '" + v + "'";
        break;
      }
      o.frames = n;
    } else if (arg == "--seed") {
      uint64_t n = 0;
      if (!value(v)) break;
      // The unsigned type does the sign check: "-1" does not parse as a uint64_t.
      if (!ParseNumber(v, n)) {
        result.error = "--seed takes a whole non-negative number, not '" + v + "'";
        break;
      }
      o.seed = n;
    } else if (arg == "--data-dir") {
      if (!value(v)) break;
      if (v.empty()) {
        result.error = "--data-dir needs a folder";
        break;
      }
      o.dataDir = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) break;
      o.screenshot = v;
    } else if (arg == "--log-level") {
      if (!value(v)) break;
      if (!engine::Log::ParseLevel(v, o.logLevel)) {
        result.error = "--log-level takes debug, info, warning, error or none, not '" + v + "'";
        break;
      }
    } else if (arg == "--level" || arg == "--taps" || arg == "--report" || arg == "--script") {
      // These four share one path, and the assignment below picks the field by name with --script
      // as the fallback. An option added to this condition needs its own case there, or its value
      // lands in script.
      if (!value(v)) break;
      // An empty name has to be refused, because the checks after the loop read an empty field as
      // an option that was not given.
      if (v.empty()) {
        result.error = arg + " needs a file";
        break;
      }
      (arg == "--level" ? o.level : arg == "--taps" ? o.taps : arg == "--report" ? o.report : o.script) = v;
    } else if (arg == "--remote-config") {
      if (!value(v)) break;
      // Text without "://" is taken as a file name, and whether the file exists is not checked
      // here; text with it must pass as an HTTP URL.
      if (v.empty() || (v.find("://") != std::string::npos && !engine::HttpGet::IsHttpUrl(v))) {
        result.error = "--remote-config takes a file or an http:// or https:// URL, not '" + v + "'";
        break;
      }
      o.remoteConfig = v;
    } else if (arg == "--seconds") {
      double n = 0;
      if (!value(v)) break;
      // Written as !(n > 0) because the parser accepts "nan" and every ordered comparison with NaN
      // is false; n <= 0 would let it through. The upper bound, one day in seconds, also stops
      // infinity.
      if (!ParseNumber(v, n) || !(n > 0) || n > 86400) {
        result.error = "--seconds takes a positive number of seconds, not '" + v + "'";
        break;
      }
      o.seconds = n;
    } else if (arg == "--analytics-ready-after") {
      double n = 0;
      if (!value(v)) break;
      // Same NaN-proof form as for --seconds, except that 0 is allowed.
      if (!ParseNumber(v, n) || !(n >= 0) || n > 86400) {
        result.error = "--analytics-ready-after takes a number of seconds from 0 to 86400, not '" + v + "'";
        break;
      }
      o.analyticsReadyAfter = n;
    } else if (arg == "--reachability") {
      if (!value(v)) break;
      std::string why;
      if (!engine::ReachabilityProbe::ParseEndpoints(v, o.reachability, &why)) {
        result.error = "--reachability takes HOST:PORT[,HOST:PORT...] with numeric addresses: " + why;
        break;
      }
    } else if (arg == "--ads") {
      if (!value(v)) break;
      // The error string is passed in, so the wording of the message is left to Parse, unlike in
      // the other branches.
      if (!game::HouseAdSettings::Parse(v, o.ads, &result.error)) break;
    } else if (arg == "--size") {
      if (!value(v)) break;
      if (!ParseSize(v, o.width, o.height)) {
        result.error = "--size takes WIDTHxHEIGHT in pixels, not '" + v + "'";
        break;
      }
    } else {
      result.error = "unknown option '" + arg + "'";
      break;
    }
  }
  // The combination rules wait until every argument is read, so "--frames 10 --headless" is as
  // good as the reverse order. Each runs only while the error is empty, which keeps the first
  // message from being overwritten.
  if (result.error.empty() && o.frames && !o.headless) result.error = "--frames needs --headless";
  if (result.error.empty() && !o.screenshot.empty() && !o.headless) result.error = "--screenshot needs --headless";
  if (result.error.empty() && o.drawEveryFrame && !o.headless) result.error = "--draw-every-frame needs --headless";
  // Any one of the three options requires both of the others' partners: "--headless --seconds 5"
  // fails here for lack of a level.
  if (result.error.empty() && (!o.taps.empty() || !o.report.empty() || o.seconds) && (!o.headless || o.level.empty())) {
    result.error = "--taps, --report and --seconds need --headless and --level";
  }
  if (result.error.empty() && o.frames && !o.level.empty()) result.error = "--frames and --level do not go together";
  // Taps, report and seconds need no mention: the rule above ties them to --level, which is
  // excluded here, so they cannot be combined with autoplay either.
  if (result.error.empty() && o.autoplay && (!o.headless || !o.level.empty() || o.frames)) {
    result.error = "--autoplay needs --headless and goes without --level and --frames";
  }
  // The autoplay rule does not name --script, so this check alone refuses that pair.
  if (result.error.empty() && !o.script.empty() && (!o.headless || !o.level.empty() || o.autoplay || o.frames)) {
    result.error = "--script needs --headless and goes without --level, --autoplay and --frames";
  }
  return result;
}

// The defaults in this text are typed by hand. The 120 seconds, for one, repeats
// DefaultReplaySeconds and has to be changed along with it.
std::string LaunchUsage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless          run without a window on a virtual clock\n"
         "  --frames N          with --headless: stop after N frames (default 600)\n"
         "  --screenshot FILE   with --headless: save the last frame as a PNG\n"
         "  --draw-every-frame  with --headless: draw every frame, not only captured ones\n"
         "  --level FILE        play this level description (gzip or JSON text)\n"
         "  --taps FILE         with --headless --level: replay taps, one per line:\n"
         "                      seconds-after-level-entry world-x world-y\n"
         "  --report FILE       with --headless --level: write the outcome as JSON\n"
         "  --seconds N         with --headless --level: stop N seconds after level entry\n"
         "                      unless won first (default 120)\n"
         "  --autoplay          with --headless: play every shipped level with its shipped\n"
         "                      solution, one line each, then 'N passed, N failed'\n"
         "  --script FILE       with --headless: play a whole-game test script (tap NAME,\n"
         "                      tapworld X Y, back, wait SECONDS, expect ..., solve, quit;\n"
         "                      README.md lists them); exits 1 at the first step that fails\n"
         "  --classic-lives     classic play costs lives (built in; a fetched remote\n"
         "                      configuration turns them off again)\n"
         "  --test-mode         developer mode: the level screen shows its frame counter and\n"
         "                      the switches that make a board tap add or remove a hole\n"
         "  --analytics-ready-after N\n"
         "                      developer: the primary analytics service holds every call\n"
         "                      until N seconds of game time after it starts, then sends\n"
         "                      them in order (tests of the hold; default 0)\n"
         "  --reachability HOST:PORT[,HOST:PORT...]\n"
         "                      check the connection by connecting to these numeric\n"
         "                      addresses (default none: the game counts as online)\n"
         "  --remote-config SRC the remote configuration: a JSON file or an http:// or\n"
         "                      https:// URL (default: remote_config.json in the data folder)\n"
         "  --ads fill=F,load-fail=F,display-fail=F,seed=N\n"
         "                      how the house ads fill and fail: fractions 0 to 1 (default\n"
         "                      fill=1, no failures) and the provider's own seed\n"
         "  --seed N            seed of the random source\n"
         "  --data-dir DIR      keep saved data in DIR\n"
         "  --size WxH          window or off-screen size in pixels\n"
         "  --log-level LEVEL   debug, info, warning, error or none (default info)\n"
         "  --help              show this text\n";
}

}  // namespace content
