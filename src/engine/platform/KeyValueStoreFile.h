#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace engine {

// The preferences of the player: typed values kept in memory and written to prefs.sqlite in one
// transaction on Save. The game uses the static KeyValueStore; tests use instances to open the same
// file twice. Not thread-safe: use it from the main thread.
//
// Without an open file every operation works in memory only and Save fails with a logged error.
// Open loads the file and drops whatever was in memory; Close saves, then empties the memory.
class KeyValueStoreFile {
 public:
  KeyValueStoreFile() = default;
  // Closes, which saves.
  ~KeyValueStoreFile();
  KeyValueStoreFile(const KeyValueStoreFile&) = delete;
  KeyValueStoreFile& operator=(const KeyValueStoreFile&) = delete;

  // Opens or creates prefs.sqlite in folder (UTF-8), creating the folder if needed. A file that is
  // not a readable store gives false and a message, and is left as it is. An open file is closed
  // (and saved) first. error may be null.
  bool Open(const std::string& folder, std::string* error);
  // As Open, but a file that is not a store at all (not a database, or a damaged one) is first moved
  // to prefs.sqlite.damaged.N, N the first free number from 1, and a new store is made in its place
  // (a journal beside it was already played back or dropped by SQLite while trying to read it). Then true, with the reason in error and the moved file's path in
  // movedTo ("" when nothing was moved). A file that cannot be read for another reason (locked, no
  // permission) is left as it is, as Open does. error and movedTo may be null.
  bool OpenReplacingDamaged(const std::string& folder, std::string* error, std::string* movedTo);
  void Close();
  bool IsOpen() const { return db != nullptr; }

  // A key holds one value of one type: setting another type replaces it, and reading it as another
  // type gives the default.
  void SetInt(const std::string& key, int value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  void SetString(const std::string& key, std::string value);
  std::string GetString(const std::string& key, std::string defaultValue = "") const;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the changes since the last Save in one transaction. False, with a logged error, when the
  // store is not open or the write failed; the changes then stay pending.
  bool Save();

 private:
  using Value = std::variant<int, float, std::string>;

  // Open without the advice in the message; damaged, when not null, tells whether the file is not a
  // store at all.
  bool OpenFile(const std::string& folder, std::string* error, bool* damaged);
  void Set(const std::string& key, Value value);
  template <typename T>
  const T* Find(const std::string& key) const;

  std::unordered_map<std::string, Value> values;
  // Keys set or deleted since the last Save; a key missing from values is deleted on Save.
  std::unordered_set<std::string> changedKeys;
  bool deleteAllPending = false;
  sqlite3* db = nullptr;
  std::string path;
};

}  // namespace engine
