/*
 * Tests the static KeyValueStore, whose state is shared by the whole process: values set before it
 * is opened, loading and saving around Open and Close, and the errors it logs. Because that state
 * outlives a test, the fixture closes and empties the store before and after each one. Two tests
 * swap in a log sink that collects error messages.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Close has to come first: on an open store, DeleteAll would reach the file as well as the
    // memory.
    KeyValueStore::Close();
    KeyValueStore::DeleteAll();
  }
  void TearDown() override {
    // TearDown runs before temp is destroyed, so the store has let go of its file by then.
    KeyValueStore::Close();
    KeyValueStore::DeleteAll();
  }

  testsupport::TempFolder temp;
};

TEST_F(KeyValueStoreTest, BeforeOpenValuesLiveInMemoryAndSaveFails) {
  std::vector<std::string> errors;
  auto previousSink = Log::SetSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  KeyValueStore::SetInt("coins", 12);
  const bool saved = KeyValueStore::Save();
  // The old sink goes back before the assertions, since an ASSERT that returns early would leave
  // the shared log with a lambda that refers to a dead local vector.
  Log::SetSink(previousSink);

  EXPECT_FALSE(KeyValueStore::IsOpen());
  EXPECT_EQ(KeyValueStore::GetInt("coins"), 12);
  EXPECT_FALSE(saved);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("[KeyValueStore] ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("not open"), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, OpenLoadsTheFileAndCloseSavesIt) {
  std::string error;
  ASSERT_TRUE(KeyValueStore::Open(temp.String(), &error)) << error;
  KeyValueStore::SetString("lastLevel", "forest-3");
  KeyValueStore::Close();
  EXPECT_FALSE(KeyValueStore::IsOpen());

  // Set while closed, so it lives only in memory and clashes with the key on file.
  KeyValueStore::SetString("lastLevel", "set before open");
  ASSERT_TRUE(KeyValueStore::Open(temp.String(), &error)) << error;
  EXPECT_TRUE(KeyValueStore::IsOpen());
  EXPECT_EQ(KeyValueStore::GetString("lastLevel"), "forest-3") << "the file wins over values set before Open";
}

TEST_F(KeyValueStoreTest, ADamagedFileIsReplacedAndTheLogSaysWhereItWent) {
  std::filesystem::create_directories(temp.Path());
  std::ofstream(temp.Path() / "prefs.sqlite", std::ios::binary) << std::string(2048, '\x07');
  std::vector<std::string> errors;
  auto previousSink = Log::SetSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  std::string error;
  const bool opened = KeyValueStore::Open(temp.String(), &error);
  Log::SetSink(previousSink);

  ASSERT_TRUE(opened) << error;
  ASSERT_EQ(errors.size(), 1u);
  const std::string aside = (temp.Path() / "prefs.sqlite.damaged.1").string();
  EXPECT_EQ(errors[0].rfind("[KeyValueStore] ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("moved to " + aside + " and a new, empty store was made"), std::string::npos) << errors[0];
  KeyValueStore::SetInt("coins", 3);
  EXPECT_TRUE(KeyValueStore::Save()) << "what comes later is saved again";
}

}  // namespace
}  // namespace engine
