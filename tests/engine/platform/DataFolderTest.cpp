/*
 * Checks that an overridden data folder is returned exactly as given and exists on disk
 * afterwards, including the parent folder that was missing before.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolder, OverrideIsReturnedAndCreated) {
  testsupport::TempFolder temp;
  const std::string folder = (temp.Path() / "nested" / "data").string();
  DataFolder::SetOverride(folder);
  const std::string got = DataFolder::Get();
  DataFolder::SetOverride("");
  EXPECT_EQ(got, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace engine
