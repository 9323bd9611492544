/*
 * Feeds command-line argument lists to ParseLaunchOptions and checks both halves of what it
 * returns: the options it filled in and an error text that is empty on success. The first test
 * covers accepted input, including the defaults that remain when an option is left out. The second
 * is a table of refused input, where each row pins the exact message, so rewording a message in
 * the parser means changing its row here. Each call parses its own list, and the tests share no
 * state.
 */
#include "content/LaunchOptions.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
  const LaunchParse p = ParseLaunchOptions({"--headless", "--frames", "30", "--seed", "99", "--data-dir", "/tmp/x",
                                            "--size", "540x960", "--log-level", "warning", "--screenshot", "a.png",
                                            "--draw-every-frame", "--test-mode", "--analytics-ready-after", "2.5",
                                            "--classic-lives"});
  // Stops the test here when parsing failed, since the option values below mean something only
  // after a clean parse.
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.frames, 30);
  EXPECT_EQ(p.options.seed, 99u);
  EXPECT_EQ(p.options.dataDir, "/tmp/x");
  EXPECT_EQ(p.options.width, 540);
  EXPECT_EQ(p.options.height, 960);
  EXPECT_EQ(p.options.logLevel, engine::LogLevel::Warning);
  EXPECT_EQ(p.options.screenshot, "a.png");
  EXPECT_TRUE(p.options.drawEveryFrame);
  EXPECT_TRUE(p.options.testMode);
  EXPECT_TRUE(p.options.classicLives);
  EXPECT_FALSE(ParseLaunchOptions({"--headless"}).options.classicLives);
  EXPECT_EQ(p.options.analyticsReadyAfter, 2.5);
  EXPECT_FALSE(ParseLaunchOptions({"--headless"}).options.testMode);
  // Leaving the option out must give a value that tests as false, while the 2.5 given above is
  // kept as it is.
  EXPECT_FALSE(ParseLaunchOptions({"--headless"}).options.analyticsReadyAfter);

  // A second list is needed because --level cannot be combined with the --frames used above: the
  // table in the next test expects that pair to be refused.
  const LaunchParse replay = ParseLaunchOptions(
      {"--headless", "--level", "l.json", "--taps", "t.txt", "--report", "r.json", "--seconds", "7.5"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.level, "l.json");
  EXPECT_EQ(replay.options.taps, "t.txt");
  EXPECT_EQ(replay.options.report, "r.json");
  EXPECT_EQ(replay.options.seconds, 7.5);

  const LaunchParse probing = ParseLaunchOptions({"--reachability", "127.0.0.1:9,[::1]:10"});
  ASSERT_EQ(probing.error, "");
  // The list splits at the comma and keeps its order. The brackets around an IPv6 address only set
  // it apart from the port, so "[::1]:10" becomes host "::1" with port 10.
  EXPECT_EQ(probing.options.reachability,
            (std::vector<engine::ReachabilityProbe::Endpoint>{{"127.0.0.1", 9}, {"::1", 10}}));
  EXPECT_TRUE(ParseLaunchOptions({}).options.reachability.empty()) << "no probe unless asked";
  // Each source must come back exactly as typed. The upper-case HTTPS shows that the scheme is
  // accepted in either case and is not rewritten.
  for (const char* source : {"config.json", "http://127.0.0.1:8000/c.json", "HTTPS://127.0.0.1/c.json"}) {
    EXPECT_EQ(ParseLaunchOptions({"--remote-config", source}).options.remoteConfig, source);
  }
  // The keys are given in a different order from the one the error messages list, so their order
  // must not matter, and load-fail is left out on purpose to see its default.
  const LaunchParse ads = ParseLaunchOptions({"--ads", "seed=7,display-fail=1,fill=0.25"});
  ASSERT_EQ(ads.error, "");
  EXPECT_EQ(ads.options.ads.fill, 0.25);
  EXPECT_EQ(ads.options.ads.loadFail, 0) << "what is left out keeps its default";
  EXPECT_EQ(ads.options.ads.displayFail, 1);
  EXPECT_EQ(ads.options.ads.seed, 7u);
  EXPECT_EQ(ParseLaunchOptions({}).options.ads.fill, 1) << "full fill unless asked otherwise";
}

TEST(LaunchOptions, RefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Rows fall into three kinds: a missing or malformed value, an unknown name, and options that do
  // not go together. The token after an option is taken as its value even with a leading dash, so
  // "--frames -3" complains about '-3' and not about an unknown option. An empty value is still a
  // value and gets its own message, unlike a missing one. For --ads, "fill=1,,seed=2" has an empty
  // middle item, which is refused rather than skipped, and "nan" must not slip through the range
  // check.
  const Case cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames takes a whole number of frames, not 'ten'"},
      {{"--headless", "--frames", "-3"}, "--frames takes a whole number of frames, not '-3'"},
      {{"--frames", "3"}, "--frames needs --headless"},
      {{"--seed", "1.5"}, "--seed takes a whole non-negative number, not '1.5'"},
      {{"--size", "100"}, "--size takes WIDTHxHEIGHT in pixels, not '100'"},
      {{"--log-level", "loud"}, "--log-level takes debug, info, warning, error or none, not 'loud'"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--draw-every-frame"}, "--draw-every-frame needs --headless"},
      {{"--level"}, "--level needs a value"},
      {{"--level", "a.json", "--taps", "t.txt"}, "--taps, --report and --seconds need --headless and --level"},
      {{"--headless", "--report", "r.json"}, "--taps, --report and --seconds need --headless and --level"},
      {{"--headless", "--level", "a.json", "--seconds", "0"}, "--seconds takes a positive number of seconds, not '0'"},
      {{"--headless", "--level", "a.json", "--frames", "9"}, "--frames and --level do not go together"},
      {{"--script", "s.txt"}, "--script needs --headless and goes without --level, --autoplay and --frames"},
      {{"--headless", "--script", "s.txt", "--autoplay"}, "--script needs --headless and goes without --level, --autoplay and --frames"},
      {{"--headless", "--script", ""}, "--script needs a file"},
      {{"--analytics-ready-after", "soon"}, "--analytics-ready-after takes a number of seconds from 0 to 86400, not 'soon'"},
      {{"--analytics-ready-after", "-1"}, "--analytics-ready-after takes a number of seconds from 0 to 86400, not '-1'"},
      {{"--reachability"}, "--reachability needs a value"},
      {{"--reachability", "dns.example:53"},
       "--reachability takes HOST:PORT[,HOST:PORT...] with numeric addresses: 'dns.example' is not a numeric IPv4 or "
       "IPv6 address"},
      {{"--remote-config", ""}, "--remote-config takes a file or an http:// or https:// URL, not ''"},
      {{"--remote-config", "ftp://127.0.0.1/c.json"},
       "--remote-config takes a file or an http:// or https:// URL, not 'ftp://127.0.0.1/c.json'"},
      {{"--ads"}, "--ads needs a value"},
      {{"--ads", ""}, "--ads needs fill=F, load-fail=F, display-fail=F or seed=N, joined by commas"},
      {{"--ads", "fill=2"}, "--ads fill takes a fraction from 0 to 1, not '2'"},
      {{"--ads", "fill=0.5,load-fail=-0.1"}, "--ads load-fail takes a fraction from 0 to 1, not '-0.1'"},
      {{"--ads", "display-fail="}, "--ads display-fail takes a fraction from 0 to 1, not ''"},
      {{"--ads", "fill=nan"}, "--ads fill takes a fraction from 0 to 1, not 'nan'"},
      {{"--ads", "seed=-1"}, "--ads seed takes a whole non-negative number, not '-1'"},
      {{"--ads", "fill=1,,seed=2"}, "--ads knows fill, load-fail, display-fail and seed, not ''"},
      {{"--ads", "fil=1"}, "--ads knows fill, load-fail, display-fail and seed, not 'fil=1'"},
  };
  // Uses EXPECT so that one wrong row does not hide the rest. The first argument labels a failure,
  // so a row must never have an empty argument list.
  for (const Case& c : cases) EXPECT_EQ(ParseLaunchOptions(c.args).error, c.error) << c.args.front();
}

}  // namespace
}  // namespace content
