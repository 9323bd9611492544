/*
 * Tests how resource paths become files below a root folder: whole reads, failures, listings and
 * the refusal of paths that lead out of it. The fixture points the root at a fresh temporary
 * folder and resets it afterwards. The last test does without the fixture, because it checks where
 * the root comes from: SetRoot first, then PLANKDROP_ASSETS, then a built-in path. Root and
 * environment are shared by the process, so both have to be put back.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

// Makes the parent folders first, since ofstream does not. The temporary stream is closed by the
// end of its statement, so a read straight afterwards sees all the bytes.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The root points at a fresh folder with one file beside it, outside the root, that an escaping path
// would reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = temp.Path() / "root";
    WriteFile(temp.Path() / "outside.txt", "secret");
    std::filesystem::create_directories(root);
    Resources::SetRoot(root.string());
  }
  // An empty root removes the override, so later tests do not look in a folder that belonged to
  // this one.
  void TearDown() override { Resources::SetRoot(""); }

  testsupport::TempFolder temp;
  std::filesystem::path root;
};

TEST_F(ResourcesTest, ReadsWholeFilesByteForByte) {
  // Larger than one read chunk, with NUL bytes, so that a text-mode or single-chunk read shows.
  std::string bytes;
  // 40000 is 156 runs of 256 bytes and 64 more, so for any power of two from 128 up as chunk size,
  // the last read is a short one.
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i % 256);
  WriteFile(root / "Levels" / "data.bin", bytes);
  WriteFile(root / "notes..txt", "dots in a name are fine");

  std::string out;
  std::string error;
  ASSERT_TRUE(Resources::ReadBytes("Levels/data.bin", out, &error)) << error;
  EXPECT_EQ(out, bytes);
  ASSERT_TRUE(Resources::ReadBytes("notes..txt", out, &error)) << error;
  EXPECT_EQ(out, "dots in a name are fine");
  EXPECT_TRUE(Resources::Exists("./Levels/data.bin"));

  // out still holds the text of the previous read, so reading an empty file has to clear it and
  // still report success.
  WriteFile(root / "empty.txt", "");
  EXPECT_TRUE(Resources::ReadBytes("empty.txt", out, &error));
  EXPECT_EQ(out, "");
}

TEST_F(ResourcesTest, MissingFileFailsWithItsName) {
  std::string out = "stale";
  std::string error;
  EXPECT_FALSE(Resources::ReadBytes("Levels/none.json", out, &error));
  EXPECT_EQ(out, "");
  EXPECT_NE(error.find("Levels/none.json"), std::string::npos) << error;
  EXPECT_FALSE(Resources::Exists("Levels/none.json"));
  // An empty path passes as safe but names no file, so the read fails; the error pointer may be
  // null.
  EXPECT_FALSE(Resources::ReadBytes("", out, nullptr));
}

TEST_F(ResourcesTest, PathsThatEscapeTheRootAreRefused) {
  const std::string outside = (temp.Path() / "outside.txt").string();
  ASSERT_TRUE(std::filesystem::exists(outside));
  // "a/.." would only lead back to the root, yet it is refused like any other path with a ".."
  // part. Backslashes and the drive letter are refused although POSIX allows them in names. The
  // length of 3 keeps the NUL and the b after it in the last string.
  for (const std::string& path : std::vector<std::string>{
           "../outside.txt", "..", "a/../../outside.txt", "a/..", "..\\outside.txt", "a\\..\\..\\outside.txt",
           outside, "/etc/hostname", "\\server\\share", "C:/Windows/win.ini", std::string("a\0b", 3)}) {
    SCOPED_TRACE(path);
    std::string out;
    std::string error;
    EXPECT_FALSE(Resources::IsSafePath(path, &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    // Reading, Exists and ListFolder each have to refuse on their own, without relying on the
    // caller to ask IsSafePath first.
    EXPECT_FALSE(Resources::ReadBytes(path, out, &error));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Resources::Exists(path));
    EXPECT_TRUE(Resources::ListFolder(path).empty());
  }
  for (const std::string& path : std::vector<std::string>{"a/b.json", "..a/b..", "a/./b", ".hidden", ""}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Resources::IsSafePath(path, nullptr));
  }
}

TEST_F(ResourcesTest, ListsAFolderSorted) {
  // b is written before a, so a list in order of creation would not pass.
  WriteFile(root / "Skins" / "b.json", "{}");
  WriteFile(root / "Skins" / "a.json", "{}");
  std::filesystem::create_directories(root / "Skins" / "c");
  EXPECT_EQ(Resources::ListFolder("Skins"), (std::vector<std::string>{"a.json", "b.json", "c"}));
  EXPECT_EQ(Resources::ListFolder("Skins/"), (std::vector<std::string>{"a.json", "b.json", "c"}));
  // Only the direct child is listed, not the files below it.
  EXPECT_EQ(Resources::ListFolder(""), (std::vector<std::string>{"Skins"}));

  std::string error;
  EXPECT_TRUE(Resources::ListFolder("Nowhere", &error).empty());
  EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}

// Restores PLANKDROP_ASSETS as it was, so that the other tests see the caller's environment.
class EnvironmentRoot {
 public:
  EnvironmentRoot() {
    // The text is copied because the pointer from getenv may not survive a later setenv. An unset
    // variable leaves saved empty, which is kept apart from one set to an empty string.
    if (const char* value = std::getenv("PLANKDROP_ASSETS")) saved = value;
  }
  ~EnvironmentRoot() {
    // The 1 asks setenv to overwrite; with 0 the value left by the test would stay.
    if (saved) setenv("PLANKDROP_ASSETS", saved->c_str(), 1);
    else unsetenv("PLANKDROP_ASSETS");
  }
  // A copy would restore the environment a second time, whenever it happened to be destroyed.
  EnvironmentRoot(const EnvironmentRoot&) = delete;
  EnvironmentRoot& operator=(const EnvironmentRoot&) = delete;

 private:
  std::optional<std::string> saved;
};

TEST(Resources, RootComesFromSetRootThenEnvironmentThenBuild) {
  // Has to come before the first change below, so that it saves the caller's value.
  EnvironmentRoot restore;
  Resources::SetRoot("");
  unsetenv("PLANKDROP_ASSETS");
  const std::string built = Resources::Root();
  EXPECT_EQ(std::filesystem::path(built).filename(), "assets");
  EXPECT_TRUE(Resources::Exists("Skins/Skin_1/MetalGray.json"));

  setenv("PLANKDROP_ASSETS", "/from/environment", 1);
  EXPECT_EQ(Resources::Root(), "/from/environment");
  EXPECT_EQ(Resources::FullPath("Skins/x.json"), "/from/environment/Skins/x.json");
  Resources::SetRoot("/from/code/");
  // Root keeps the trailing slash as given, and FullPath does not add a second one.
  EXPECT_EQ(Resources::Root(), "/from/code/");
  EXPECT_EQ(Resources::FullPath("Skins/x.json"), "/from/code/Skins/x.json");
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), "/from/environment");
  unsetenv("PLANKDROP_ASSETS");
  EXPECT_EQ(Resources::Root(), built);
}

}  // namespace
}  // namespace engine
