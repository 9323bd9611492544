#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh folder path under the system temp folder, named after the running test and removed with
// everything in it at the end of the scope. The folder itself is not created.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "plankdrop-";
    if (info) name += std::string(info->test_suite_name()) + "-" + info->name() + "-";
    // Parallel runs of the same test from different build trees must not share a folder.
    name += std::to_string(std::random_device{}());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path = std::filesystem::temp_directory_path() / name;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::string String() const { return path.string(); }

 private:
  std::filesystem::path path;
};

}  // namespace testsupport
