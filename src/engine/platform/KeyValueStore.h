#pragma once
#include <string>

namespace engine {

class KeyValueStoreFile;

// The player's preferences for the whole game, forwarding to one KeyValueStoreFile (see there for the
// rules). Open it once at start-up in DataFolder::Get() and Close it at shut-down: nothing is saved
// at process exit, so values set since the last Save would be lost.
class KeyValueStore {
 public:
  // A file that is not a readable store is moved aside and replaced by a new one, with an error in the
  // log (KeyValueStoreFile::OpenReplacingDamaged); false only when no store could be opened.
  static bool Open(const std::string& folder, std::string* error);
  static void Close();
  static bool IsOpen();

  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetString(const std::string& key, std::string value);
  static std::string GetString(const std::string& key, std::string defaultValue = "");

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();

 private:
  static KeyValueStoreFile& Instance();
};

}  // namespace engine
