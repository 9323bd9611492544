/*
 * Checks level filtering, delivery to a custom sink and the parsing of level names. The sink and
 * minimum level are global, so the first test puts both back.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Log, MinimumLevelFiltersAndSinkReceives) {
  std::vector<std::string> seen;
  auto previousSink = Log::SetSink([&](LogLevel level, std::string_view m) {
    seen.push_back(std::string(Log::LevelName(level)) + ":" + std::string(m));
  });
  const LogLevel previousLevel = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  Log::Info("[Test] hidden");
  Log::Warning("[Test] shown");
  Log::Error("[Test] also shown");
  Log::SetMinimumLevel(previousLevel);
  // The sink holds a reference to the local vector, so it must be replaced before the test
  // returns.
  Log::SetSink(previousSink);
  EXPECT_EQ(seen, (std::vector<std::string>{"warning:[Test] shown", "error:[Test] also shown"}));
}

TEST(Log, ParsesLevelNames) {
  LogLevel level = LogLevel::Info;
  EXPECT_TRUE(Log::ParseLevel("error", level));
  EXPECT_EQ(level, LogLevel::Error);
  // A failed parse leaves the Error from the previous call in place.
  EXPECT_FALSE(Log::ParseLevel("loud", level));
  EXPECT_EQ(level, LogLevel::Error);
}

}  // namespace
}  // namespace engine
