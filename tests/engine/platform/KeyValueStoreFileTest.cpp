/*
 * Tests the file-backed key-value store, mostly by writing through one KeyValueStoreFile and
 * reading through another on the same folder, so that the values checked come from disk and not
 * from the writer's memory. The fixture gives each test a temporary folder of its own. Changes
 * reach the disk on Save, on Close or when a store goes out of scope, and different tests rely on
 * each of these. The later tests put unreadable content at prefs.sqlite: a plain Open fails and
 * leaves it alone, while OpenReplacingDamaged moves it aside and starts a new store.
 */
#include "engine/platform/KeyValueStoreFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;

class KeyValueStoreFileTest : public ::testing::Test {
 protected:
  // A nested folder, so Open has to create more than one level.
  std::string Folder() const { return (temp.Path() / "data" / "prefs").string(); }

  // ASSERT_TRUE returns only from this helper, so after a failed open the calling test is marked
  // as failed but still runs on, with a store that is not open.
  void OpenOrFail(KeyValueStoreFile& store) {
    std::string error;
    ASSERT_TRUE(store.Open(Folder(), &error)) << error;
  }

  testsupport::TempFolder temp;
};

TEST_F(KeyValueStoreFileTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
  const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX, 42};
  // The last value is a NaN with payload bits of its own, which a trip through decimal text would
  // lose.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::bit_cast<float>(uint32_t{0x7fc12345})};
  // The s suffix keeps the full length of the last literal, 10 characters with the NUL in the
  // middle; without it the string would stop after the first 3.
  const std::vector<std::string> strings = {"", "plain", "ünïcödé 🎲", "nul\0inside"s};
  {
    KeyValueStoreFile store;
    OpenOrFail(store);
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store.SetString("string" + std::to_string(i), strings[i]);
    // There is no Save before this, so Close has to write the pending changes itself.
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("int0")) << "Close empties the memory";
  }
  KeyValueStoreFile store;
  OpenOrFail(store);
  // The default 7 is in neither number list and "x" is not among the strings, so a lost key cannot
  // pass for a stored value.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    // Compares the bits, because == would take -0.0f for 0.0f and would fail on the NaN, which
    // equals nothing, not even itself.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("float" + std::to_string(i), 7)),
              std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store.GetString("string" + std::to_string(i), "x"), strings[i]);
  }
}

TEST_F(KeyValueStoreFileTest, OnlySavedChangesReachTheDisk) {
  KeyValueStoreFile writer;
  OpenOrFail(writer);
  writer.SetInt("level", 1);
  writer.SetString("name", "saved");
  ASSERT_TRUE(writer.Save());
  // One change of each kind stays pending from here: an overwrite, a new key and a delete.
  writer.SetInt("level", 2);
  writer.SetFloat("volume", 0.5f);
  writer.DeleteKey("name");

  // A second connection sees what a restart after a crash would see.
  {
    KeyValueStoreFile reader;
    // The writer is still open with its changes pending; they must neither show in a second
    // connection nor keep it from opening.
    OpenOrFail(reader);
    EXPECT_EQ(reader.GetInt("level"), 1);
    EXPECT_EQ(reader.GetString("name"), "saved");
    EXPECT_FALSE(reader.HasKey("volume"));
  }

  ASSERT_TRUE(writer.Save());
  KeyValueStoreFile reader;
  OpenOrFail(reader);
  EXPECT_EQ(reader.GetInt("level"), 2);
  EXPECT_FALSE(reader.HasKey("name"));
  EXPECT_EQ(reader.GetFloat("volume"), 0.5f);
}

TEST_F(KeyValueStoreFileTest, ReadingAsAnotherTypeGivesTheDefault) {
  KeyValueStoreFile store;  // in memory: the type rule needs no file
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "4");
  // Nothing is converted, even where it could be done exactly: the int 3 is not read as 3.0f, nor
  // the string "4" as 4. The defaults differ from the stored values, so a converted read would
  // show.
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("missing", -1), -1);
}

TEST_F(KeyValueStoreFileTest, SettingAnotherTypeReplacesTheValueOnDiskToo) {
  {
    KeyValueStoreFile store;
    OpenOrFail(store);
    store.SetInt("k", 5);
    ASSERT_TRUE(store.Save());
    // This change is left for the destructor to write, as no second Save follows.
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
  }
  KeyValueStoreFile store;
  OpenOrFail(store);
  // If the old int had stayed on disk beside the string, 5 would come back here instead of the
  // default.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
}

TEST_F(KeyValueStoreFileTest, DeleteKeyAndDeleteAllReachTheDisk) {
  {
    KeyValueStoreFile store;
    OpenOrFail(store);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    KeyValueStoreFile store;
    OpenOrFail(store);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    // This store has not touched c, so its absence after the next open shows that DeleteAll also
    // covers keys that were only loaded from the file.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("d", 4);  // set after DeleteAll, so it survives
  }
  KeyValueStoreFile store;
  OpenOrFail(store);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(KeyValueStoreFileTest, QuotesAndNewlinesRoundTrip) {
  // The quote and the semicolon would break out of a statement if the key were pasted into SQL
  // text, so it has to travel as plain data. The value below mixes \n and \r\n, so any newline
  // translation would change it.
  const std::string key = "it's a \"key\"; DROP TABLE entries; --";
  const std::string text = "line one\n'single' \"double\"\r\n\ttabbed \\ back%_";
  {
    KeyValueStoreFile store;
    OpenOrFail(store);
    store.SetString(key, text);
    store.SetInt("plain", 1);
  }
  KeyValueStoreFile store;
  OpenOrFail(store);
  EXPECT_EQ(store.GetString(key), text);
  EXPECT_EQ(store.GetInt("plain"), 1);
}

TEST_F(KeyValueStoreFileTest, JunkFileFailsToOpenAndIsLeftUntouched) {
  std::string longJunk;
  // 37 is odd, so the bytes go through all 256 values before they repeat: 11, 48, 85 and so on.
  for (int i = 0; i < 5000; ++i) longJunk.push_back(static_cast<char>((i * 37 + 11) % 256));
  for (const std::string& junk : {"not a database"s, longJunk}) {
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = std::filesystem::path(Folder()) / "prefs.sqlite";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Open looks at it. Opening it also truncates, which clears the junk of the previous pass.
    std::ofstream(file, std::ios::binary) << junk;

    KeyValueStoreFile store;
    std::string error;
    EXPECT_FALSE(store.Open(Folder(), &error));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(error.find("prefs.sqlite"), std::string::npos) << error;
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;

    std::ifstream in(file, std::ios::binary);
    std::ostringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), junk);
  }
}

// A file that cannot be opened gives an empty string and no error, so compare the result with
// content that is not empty.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's open: a damaged file is kept under the next free number and a new store takes its place.
TEST_F(KeyValueStoreFileTest, ADamagedFileIsMovedAsideUnderTheNextFreeNumber) {
  std::filesystem::create_directories(Folder());
  const std::filesystem::path file = std::filesystem::path(Folder()) / "prefs.sqlite";
  // The second round finds .damaged.1 taken and has to move on to .damaged.2. The store of round
  // one is closed at the end of the loop body, before new junk is written over its file.
  for (int round = 1; round <= 2; ++round) {
    const std::string junk = "damaged store, round " + std::to_string(round) + std::string(4000, '\x9c');
    std::ofstream(file, std::ios::binary) << junk;

    KeyValueStoreFile store;
    std::string error;
    std::string movedTo;
    ASSERT_TRUE(store.OpenReplacingDamaged(Folder(), &error, &movedTo)) << error;
    const std::filesystem::path aside = file.string() + ".damaged." + std::to_string(round);
    EXPECT_EQ(std::filesystem::path(movedTo), aside);
    // The error text is filled although the call succeeded, because it tells why the old file was
    // moved. Only the return value tells success from failure.
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(aside), junk) << "the damaged file is kept byte for byte";
    store.SetInt("level", round);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(ReadAll(file.string() + ".damaged.1").rfind("damaged store, round 1", 0), 0u) << "the first is not overwritten";

  KeyValueStoreFile reopened;
  // Starts out non-empty, so that the check below proves the call clears it.
  std::string movedTo = "unset";
  ASSERT_TRUE(reopened.OpenReplacingDamaged(Folder(), nullptr, &movedTo));
  EXPECT_EQ(movedTo, "") << "a sound store is opened in place";
  EXPECT_EQ(reopened.GetInt("level"), 2);
}

TEST_F(KeyValueStoreFileTest, AFileThatCannotBeOpenedForAnotherReasonIsNeverMoved) {
  // A folder where the file should be: not openable, but nothing says it is damaged.
  const std::filesystem::path file = std::filesystem::path(Folder()) / "prefs.sqlite";
  std::filesystem::create_directories(file);
  KeyValueStoreFile store;
  std::string error;
  std::string movedTo;
  EXPECT_FALSE(store.OpenReplacingDamaged(Folder(), &error, &movedTo));
  EXPECT_EQ(movedTo, "");
  EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged.1"));
}

}  // namespace
}  // namespace engine
