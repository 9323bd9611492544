/*
 * Passes static calls on to a single KeyValueStoreFile for the whole process, which the first call
 * creates and which holds all the state. Open is the one function that adds behaviour: it tells
 * apart a plain success, a success after a damaged file was moved aside, and a failure. Values set
 * before Open live in memory only, and a successful Open drops them.
 */
#include "engine/platform/KeyValueStore.h"

#include <utility>

#include "engine/platform/KeyValueStoreFile.h"
#include "engine/util/Log.h"

namespace engine {

KeyValueStoreFile& KeyValueStore::Instance() {
  // Never destroyed: a destructor running at exit could save after the log is gone.
  static KeyValueStoreFile& instance = *new KeyValueStoreFile;
  return instance;
}

bool KeyValueStore::Open(const std::string& folder, std::string* error) {
  std::string reason;
  std::string movedTo;
  const bool opened = Instance().OpenReplacingDamaged(folder, &reason, &movedTo);
  // A replaced store still counts as opened: the caller gets true and its error string is not
  // touched, so the move is reported through the log alone.
  if (opened && !movedTo.empty()) {
    Log::Error("[KeyValueStore] " + reason + "; it is not a readable store, so it was moved to " + movedTo +
               " and a new, empty store was made");
  }
  if (!opened && error) *error = reason;
  return opened;
}
void KeyValueStore::Close() { Instance().Close(); }
bool KeyValueStore::IsOpen() { return Instance().IsOpen(); }

void KeyValueStore::SetInt(const std::string& key, int value) { Instance().SetInt(key, value); }
int KeyValueStore::GetInt(const std::string& key, int defaultValue) { return Instance().GetInt(key, defaultValue); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Instance().SetFloat(key, value); }
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
  return Instance().GetFloat(key, defaultValue);
}
void KeyValueStore::SetString(const std::string& key, std::string value) {
  Instance().SetString(key, std::move(value));
}
std::string KeyValueStore::GetString(const std::string& key, std::string defaultValue) {
  return Instance().GetString(key, std::move(defaultValue));
}

bool KeyValueStore::HasKey(const std::string& key) { return Instance().HasKey(key); }
void KeyValueStore::DeleteKey(const std::string& key) { Instance().DeleteKey(key); }
void KeyValueStore::DeleteAll() { Instance().DeleteAll(); }
bool KeyValueStore::Save() { return Instance().Save(); }

}  // namespace engine
