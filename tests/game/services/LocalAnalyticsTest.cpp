/*
 * Checks the writer that appends analytics calls to a file as one JSON object per line. One test
 * writes through two writers on the same path and parses the file back; the other makes the file
 * impossible to open and checks the answer and the log.
 */
#include "game/services/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace game {
namespace {

class LocalAnalyticsTest : public testing_support::EngineTest {
 protected:
  testsupport::TempFolder folder;
};

TEST_F(LocalAnalyticsTest, AppendsOneReadableLinePerCall) {
  // The folder has to be made first: the fixture's TempFolder leaves it missing, and the next test
  // relies on that.
  std::filesystem::create_directories(folder.Path());
  const std::string path = (folder.Path() / LocalAnalytics::FileName).string();
  LocalAnalytics writer(path);
  EXPECT_EQ(writer.CheckDependencies(), "");
  writer.Record("second", "event", "x", nlohmann::ordered_json{{"values", "a=1;b=t;"}});
  writer.Record("third", "design", "x:a:1", nlohmann::ordered_json());
  LocalAnalytics again(path);
  again.Record("primary", "user_property", "level_max", nlohmann::ordered_json{{"value", "2"}});

  std::ifstream in(path);
  std::string line;
  std::vector<nlohmann::ordered_json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << "a second writer appends";
  // The time is 0.0 because no frame has run in this test.
  EXPECT_EQ(lines[0].dump(), R"({"t":0.0,"service":"second","kind":"event","name":"x","params":{"values":"a=1;b=t;"}})");
  // A default-constructed JSON value is null, yet it is written as {}, so readers of the file find
  // an object either way.
  EXPECT_EQ(lines[1]["params"], nlohmann::ordered_json::object()) << "no parameters are an empty object";
  EXPECT_EQ(lines[2]["kind"], "user_property");
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenIsSaidOnceAndFailsTheCheck) {
  LocalAnalytics missing((folder.Path() / LocalAnalytics::FileName).string());
  EXPECT_EQ(missing.CheckDependencies(), "data folder " + folder.String() + " missing");

  // A folder where the file should be: the folder exists, the file cannot be opened.
  std::filesystem::create_directories(folder.Path() / LocalAnalytics::FileName);
  const std::string path = (folder.Path() / LocalAnalytics::FileName).string();
  LocalAnalytics blocked(path);
  EXPECT_EQ(blocked.CheckDependencies(), "cannot open " + path + " for appending");
  blocked.Record("primary", "event", "a", nlohmann::ordered_json::object());
  blocked.Record("primary", "event", "b", nlohmann::ordered_json::object());
  // Both Record() calls fail, but the error is logged once, not per call.
  EXPECT_EQ(CountLogged(engine::LogLevel::Error, "[AnalyticsManager] cannot write " + path + "; analytics calls are dropped"), 1);
}

}  // namespace
}  // namespace game
