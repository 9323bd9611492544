/*
 * Tests the way a level description travels between a record, gzip bytes and a file. Encoding
 * writes the JSON text and compresses it; decoding undoes this and checks the result, so a level
 * can be encoded and still be refused on reading. On a refusal the caller's record stays as it
 * was. File writing goes through a temporary file and a rename, and the file messages add the path
 * to what the decoder reports.
 */
#include "game/levels/LevelDescriptionIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/util/Gzip.h"
#include "game/levels/LevelLimits.h"
#include "game/levels/LevelSamples.h"
#include "game/levels/LevelToolDataJson.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// Compresses any text, so a case can have sound gzip bytes around wrong contents and get past the
// first stage.
std::string Gzip(std::string_view text) {
  std::string bytes;
  EXPECT_TRUE(engine::GzipCompress(text, bytes, nullptr));
  return bytes;
}

TEST(LevelDescriptionIOTest, RoundTripsAFullDescription) {
  const LevelToolData level = samples::FullLevel();
  const std::string bytes = LevelDescriptionIO::Encode(level);
  ASSERT_TRUE(engine::IsGzip(bytes));
  std::string text;
  ASSERT_TRUE(engine::GzipDecompress(bytes, text, nullptr));
  // Comparing the unpacked text, and not only the decoded record, fixes the stored format itself.
  EXPECT_EQ(text, LevelToolDataJson::ToText(level)) << "the bytes are the gzip of the JSON text and nothing else";

  LevelToolData back;
  std::string error;
  ASSERT_TRUE(LevelDescriptionIO::Decode(bytes, back, &error)) << error;
  EXPECT_EQ(back, level);
  // The nail keeps its stored scale as data; resetting it is the board builder's business.
  EXPECT_EQ(back.nailToolDatas->front().transformToolData->scale, (std::vector<float>{2, 2}));
}

TEST(LevelDescriptionIOTest, AnEmptyDescriptionIsRefusedSinceItCouldNeverBeWon) {
  LevelToolData back = samples::FullLevel();
  std::string error;
  // Encoding does not check, so the bytes exist and it is the decoder that refuses them. The list
  // is reported as empty, not as missing.
  EXPECT_FALSE(LevelDescriptionIO::Decode(LevelDescriptionIO::Encode(LevelToolData{}), back, &error));
  EXPECT_EQ(error, "malformed level description: plateToolDatas is empty; a level needs at least 1 plate");
  EXPECT_EQ(back, samples::FullLevel());
}

TEST(LevelDescriptionIOTest, RefusesBadBytesInOrderAndKeepsTheRecord) {
  const std::string good = LevelDescriptionIO::Encode(samples::FullLevel());
  // The cases follow the decoder's stages: gzip header, complete stream, valid JSON, then the
  // level's own rules. Cutting 20 bytes removes more than the 8-byte gzip trailer, so part of the
  // compressed data is gone as well.
  const struct {
    const char* name;
    std::string bytes;
    const char* messageStart;
  } cases[] = {
      {"plain JSON text", LevelToolDataJson::ToText(LevelToolData{}),
       "not a level description: the bytes are not gzip data"},
      {"truncated stream", good.substr(0, good.size() - 20), "not a level description: the gzip data is truncated"},
      {"gzip of something else", Gzip("hello"), "the level description is not valid JSON: "},
      {"gzip of a malformed description", Gzip(R"({"plateToolDatas":[],"nailToolDatas":[]})"),
       "malformed level description: holeToolDatas is missing; every level description needs it"},
  };
  for (const auto& c : cases) {
    LevelToolData out = samples::FullLevel();
    std::string error;
    EXPECT_FALSE(LevelDescriptionIO::Decode(c.bytes, out, &error)) << c.name;
    // A prefix comparison, because the JSON case goes on with the parser's own wording.
    EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << c.name << ": " << error;
    EXPECT_EQ(out, samples::FullLevel()) << c.name;
  }
}

TEST(LevelDescriptionIOTest, FilesAreReplacedWholeAndLeaveNoLeftovers) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path());
  const auto path = folder.Path() / "tool_data.txt";
  // The unnamed stream closes at the end of the statement, so the old content is on disk before it
  // is replaced.
  std::ofstream(path) << "an older save";

  std::string error;
  ASSERT_TRUE(LevelDescriptionIO::WriteFile(path, samples::FullLevel(), &error)) << error;
  LevelToolData back;
  ASSERT_TRUE(LevelDescriptionIO::ReadFile(path, back, &error)) << error;
  EXPECT_EQ(back, samples::FullLevel());
  std::string bytes;
  ASSERT_TRUE(LevelDescriptionIO::ReadBytes(path, bytes, &error));
  EXPECT_EQ(bytes, LevelDescriptionIO::Encode(samples::FullLevel()));

  // A folder in the way makes the final rename fail; the temporary file must not stay behind.
  const auto blocked = folder.Path() / "blocked";
  // The inner folder keeps "blocked" from being empty, so a file cannot be renamed over it.
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_FALSE(LevelDescriptionIO::WriteFile(blocked, LevelToolData{}, &error));
  EXPECT_EQ(error.rfind("could not replace \"" + blocked.string() + "\": ", 0), 0u) << error;
  // The parent folder does not exist and is not made by the writer, so this fails at creating the
  // file, before any rename.
  EXPECT_FALSE(LevelDescriptionIO::WriteFile(folder.Path() / "missing" / "x.txt", LevelToolData{}, &error));
  EXPECT_EQ(error.rfind("could not create ", 0), 0u) << error;

  int files = 0;
  // Only regular files count, so the "blocked" folder is left out and a forgotten temporary file
  // would make the sum 2.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "only tool_data.txt";
}

TEST(LevelDescriptionIOTest, ReadingExplainsWhatIsWrongWithTheFile) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path());
  const auto plain = folder.Path() / "plain.txt";
  std::ofstream(plain) << "{}";
  // One byte over the limit; gzip bytes of a sound level in front, so only the size can be wrong.
  const auto large = folder.Path() / "large.bytes";
  std::ofstream(large, std::ios::binary) << LevelDescriptionIO::Encode(samples::FullLevel())
                                          << std::string(LevelLimits::kMaxFileBytes, '\0');
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {folder.Path() / "nothing.txt", "there is no level description file \"" + (folder.Path() / "nothing.txt").string() + "\""},
      {folder.Path(), std::string("\"").append(folder.String()).append("\" is a folder, not a level description")},
      {plain, std::string("\"").append(plain.string()).append("\": not a level description: the bytes are not gzip data")},
      {large, std::string("\"").append(large.string()).append("\" is larger than 1 MiB, too large for a level description")},
  };
  // Whole messages are compared, path included. The record is not looked at here, as the decoding
  // tests cover that.
  for (const auto& c : cases) {
    LevelToolData out;
    std::string error;
    EXPECT_FALSE(LevelDescriptionIO::ReadFile(c.path, out, &error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace game
