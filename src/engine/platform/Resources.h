#pragma once
#include <string>
#include <vector>

namespace engine {

// Read-only game data (shapes, levels, fonts) addressed by resource paths such as
// "Skins/Skin_1/Circle.json", relative to one root folder. On desktop the root is the repository's
// assets/ folder; on Android an empty root makes SDL read from the package's assets instead.
class Resources {
 public:
  // SetRoot's folder when set, else the PLANKDROP_ASSETS environment variable when set, else the
  // folder the build was configured with.
  static std::string Root();
  // "" goes back to the environment or the built-in default.
  static void SetRoot(std::string root);

  // Resource paths stay inside the root: absolute paths, drive letters and ".." segments are refused.
  static bool IsSafePath(const std::string& resourcePath, std::string* error);
  // Root and path joined; does not check the path.
  static std::string FullPath(const std::string& resourcePath);

  static bool Exists(const std::string& resourcePath);
  // The whole file into out. On failure out is left empty and error (when given) says why.
  static bool ReadBytes(const std::string& resourcePath, std::string& out, std::string* error);
  // Names of the entries of a folder, sorted. Desktop only: packaged assets cannot be listed.
  static std::vector<std::string> ListFolder(const std::string& resourcePath, std::string* error = nullptr);
};

}  // namespace engine
