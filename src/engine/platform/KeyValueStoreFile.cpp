/*
 * Keeps typed preferences in a map and mirrors them to a small SQLite table. Opening reads every
 * row into memory, after which getters and setters touch only the map, and setters note the key in
 * changedKeys. Save replays those keys, after a pending wipe of the table, inside one transaction,
 * and forgets them only once the commit succeeded. Close saves first and then empties the memory,
 * so opening another file or destroying the object also writes what is pending.
 */
#include "engine/platform/KeyValueStoreFile.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/util/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite";
// How long to wait for another connection that holds the file locked.
constexpr int kBusyTimeoutMs = 1000;

// The type column; the numbers are on disk, so never renumber them.
enum class StoredType : int64_t { Int = 1, Float = 2, String = 3 };

// Finalizes on every way out of a scope. This matters beyond the memory: sqlite3_close refuses to
// close a connection that still has unfinalized statements.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Gives null when the SQL does not compile, and the reason then stays on the connection for
// sqlite3_errmsg. Finalizing a null statement does nothing, so the failure path needs no check.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return Statement(statement);
}

// Runs one fixed statement that returns no rows.
bool Exec(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // Bound with its length so embedded NUL bytes survive; the string outlives the step.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The text is fetched before its byte count, because fetching may convert the value and the count
// must be that of the converted text. A NULL column becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Goes through u8string because a path built from a plain std::string is read in the platform's
// own narrow encoding, which need not be UTF-8.
std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Gives 0 for a database that was never stamped, which includes a file just created, and -1 when
// the query fails. The query has to read the file, so this is also where a file that is not a
// database shows itself.
int ReadFormatVersion(sqlite3* db) {
  Statement statement = Prepare(db, "PRAGMA user_version");
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int(statement.get(), 0);
}

// The table and the version stamp are committed together, so a stamped file has its table. If two
// connections both saw version 0, the second waits for the write lock and then finds the table
// there, which IF NOT EXISTS accepts.
bool CreateSchema(sqlite3* db) {
  if (!Exec(db, "BEGIN IMMEDIATE")) return false;
  const bool created = Exec(db,
                            "CREATE TABLE IF NOT EXISTS entries ("
                            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)") &&
                       // Stamped so that a later format can tell this one apart.
                       Exec(db, "PRAGMA user_version = 1");
  // COMMIT can fail too, for example while another connection is reading, and would leave the
  // transaction open; the rollback below covers that case as well.
  if (created && Exec(db, "COMMIT")) return true;
  Exec(db, "ROLLBACK");
  return false;
}

}  // namespace

KeyValueStoreFile::~KeyValueStoreFile() { Close(); }

bool KeyValueStoreFile::Open(const std::string& folder, std::string* error) {
  std::string reason;
  if (OpenFile(folder, &reason, nullptr)) return true;
  if (error) *error = reason + "; the file was left as it is";
  return false;
}

// Makes at most two attempts. The second passes no damaged flag, so a fresh file that also fails
// is reported and not moved aside in turn.
bool KeyValueStoreFile::OpenReplacingDamaged(const std::string& folder, std::string* error, std::string* movedTo) {
  if (movedTo) movedTo->clear();
  std::string reason;
  bool damaged = false;
  if (OpenFile(folder, &reason, &damaged)) return true;
  if (!damaged) {
    if (error) *error = reason + "; the file was left as it is";
    return false;
  }

  const std::filesystem::path file = PathFromUtf8(folder) / kFileName;
  std::error_code ec;
  std::filesystem::path aside;
  // With prefs.sqlite.damaged.1 and .2 already present, the loop stops at prefs.sqlite.damaged.3.
  // It also stops on a failed check, leaving ec set so that the rename is skipped.
  for (int number = 1;; ++number) {
    aside = file;
    aside += ".damaged." + std::to_string(number);
    const bool taken = std::filesystem::exists(aside, ec);
    if (ec || !taken) break;
  }
  // A name that could not be checked is not used, so no earlier damaged file is ever overwritten.
  if (!ec) std::filesystem::rename(file, aside, ec);
  // ec holds the error of either the existence check or the rename, so both end here with the file
  // still under its own name.
  if (ec) {
    if (error) *error = reason + "; it could not be moved aside (" + ec.message() + ")";
    return false;
  }
  const std::string asideText = Utf8FromPath(aside);
  // Set before the second attempt, so the caller learns where the old file went even if no new
  // store can be made.
  if (movedTo) *movedTo = asideText;
  std::string again;
  if (!OpenFile(folder, &again, nullptr)) {
    if (error) *error = reason + "; it was moved to " + asideText + ", but a new store could not be made: " + again;
    return false;
  }
  if (error) *error = reason;
  return true;
}

// Builds everything in locals and changes the members only at the end. A store that was open is
// closed first and stays closed if this fails, but values set with no file open survive a failure,
// since Close then returns early.
bool KeyValueStoreFile::OpenFile(const std::string& folder, std::string* error, bool* damaged) {
  Close();
  if (damaged) *damaged = false;
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (folder.empty()) return fail("no data folder was given for the preferences");

  const std::filesystem::path folderPath = PathFromUtf8(folder);
  std::error_code ec;
  std::filesystem::create_directories(folderPath, ec);
  if (ec) return fail("could not create the data folder " + folder + ": " + ec.message());
  const std::string filePath = Utf8FromPath(folderPath / kFileName);

  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(filePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Takes ownership before rc is checked, because SQLite usually hands out a handle even when
  // opening fails, and that handle must be closed too. It also carries the error message.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(handle, &sqlite3_close);
  auto failWithSqlite = [&](const char* what) {
    const std::string reason = connection ? sqlite3_errmsg(connection.get()) : sqlite3_errstr(rc);
    // Only a file that is plainly not a store of this kind counts as damaged; a locked, unreadable or
    // full one may be fine later and is never moved.
    const int code = connection ? (sqlite3_extended_errcode(connection.get()) & 0xff) : rc;
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, which is SQLITE_CORRUPT.
    if (damaged) *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return fail(std::string(what) + " " + filePath + " (" + reason + ")");
  };
  if (rc != SQLITE_OK) return failWithSqlite("could not open the preferences file");
  // Must come before the first read, so that a file briefly locked by another connection is waited
  // for.
  sqlite3_busy_timeout(connection.get(), kBusyTimeoutMs);

  // Reading the header first makes a foreign or damaged file fail before anything is written to it.
  const int version = ReadFormatVersion(connection.get());
  if (version < 0) return failWithSqlite("could not read the preferences file");
  if (version == 0 && !CreateSchema(connection.get())) {
    return failWithSqlite("could not set up the preferences file");
  }

  std::unordered_map<std::string, Value> loaded;
  Statement select = Prepare(connection.get(), "SELECT key, type, value FROM entries");
  if (!select) return failWithSqlite("could not read the preferences file");
  int stepResult = SQLITE_ROW;
  int skipped = 0;
  while ((stepResult = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    const auto type = static_cast<StoredType>(sqlite3_column_int64(select.get(), 1));
    // The storage class is asked for before the value is read, as SQLite leaves it undefined after
    // a conversion. For a text row the number below means nothing, and the checks on storage keep
    // it from being used.
    const int storage = sqlite3_column_type(select.get(), 2);
    const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
    // The column accepts numbers of 64 bits, so the range is checked before narrowing. A stored
    // 3000000000 is skipped as an Int but is a valid bit pattern for a Float.
    if (type == StoredType::Int && storage == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
      loaded[std::move(key)] = static_cast<int>(number);
    } else if (type == StoredType::Float && storage == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
      // Undoes the cast made in Save: 1065353216 is 0x3F800000, which reads back as 1.0f.
      loaded[std::move(key)] = std::bit_cast<float>(static_cast<uint32_t>(number));
    } else if (type == StoredType::String && storage == SQLITE_TEXT) {
      loaded[std::move(key)] = ColumnText(select.get(), 2);
    } else {
      // A skipped row stays in the file, because Save writes changed keys only. It goes when its
      // key is set here and saved, or when a DeleteAll is saved.
      ++skipped;
    }
  }
  // The loop ends on anything that is not a row. Only SQLITE_DONE means the whole table was read;
  // accepting another code would pass off a partial load as complete.
  if (stepResult != SQLITE_DONE) return failWithSqlite("could not read the preferences file");
  select.reset();
  if (skipped > 0) {
    Log::Warning("[KeyValueStore] skipped " + std::to_string(skipped) + " unreadable entries in " + filePath);
  }

  // Nothing can fail from here on. The handle leaves the unique_ptr, and Close becomes responsible
  // for it.
  db = connection.release();
  path = filePath;
  values = std::move(loaded);
  changedKeys.clear();
  deleteAllPending = false;
  return true;
}

// The result of Save is not passed on, and the memory is emptied either way, so a caller that must
// know whether the last changes were written has to call Save first. Without an open file this
// does nothing and keeps the values in memory.
void KeyValueStoreFile::Close() {
  if (!db) return;
  Save();
  sqlite3_close(db);
  db = nullptr;
  path.clear();
  values.clear();
  changedKeys.clear();
  deleteAllPending = false;
}

// Records the key and not the value, so setting one key ten times costs a single write on Save,
// with the last value.
void KeyValueStoreFile::Set(const std::string& key, Value value) {
  values[key] = std::move(value);
  changedKeys.insert(key);
}

// Null means either that the key is missing or that it holds another type, which is how the
// getters come to give their default in both cases. The pointer is into the map and is good only
// until that entry is changed or erased.
template <typename T>
const T* KeyValueStoreFile::Find(const std::string& key) const {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void KeyValueStoreFile::SetInt(const std::string& key, int value) { Set(key, value); }

int KeyValueStoreFile::GetInt(const std::string& key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void KeyValueStoreFile::SetFloat(const std::string& key, float value) { Set(key, value); }

float KeyValueStoreFile::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void KeyValueStoreFile::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

std::string KeyValueStoreFile::GetString(const std::string& key, std::string defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : defaultValue;
}

bool KeyValueStoreFile::HasKey(const std::string& key) const { return values.contains(key); }

// A key that is not in memory leaves nothing to save. One that was set and deleted between two
// saves stays in changedKeys, and its DELETE then simply matches no row.
void KeyValueStoreFile::DeleteKey(const std::string& key) {
  if (values.erase(key) > 0) changedKeys.insert(key);
}

void KeyValueStoreFile::DeleteAll() {
  values.clear();
  // The pending wipe covers these keys. Keys set afterwards are recorded anew and written after
  // the wipe.
  changedKeys.clear();
  // Clears the whole table on Save, rows this build could not read included.
  deleteAllPending = true;
}

bool KeyValueStoreFile::Save() {
  if (!db) {
    Log::Error("[KeyValueStore] cannot save: the store is not open, so its values live in memory only");
    return false;
  }
  if (changedKeys.empty() && !deleteAllPending) return true;

  // Takes the write lock at the start, waiting up to kBusyTimeoutMs, so a busy file fails here,
  // before any change and with no transaction to roll back.
  if (!Exec(db, "BEGIN IMMEDIATE")) {
    Log::Error("[KeyValueStore] could not save " + path + ": " + sqlite3_errmsg(db));
    return false;
  }
  Statement upsert = Prepare(db,
                             "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  Statement remove = Prepare(db, "DELETE FROM entries WHERE key = ?1");
  auto fail = [&]() {
    // Copied before anything else runs, since the calls below replace the connection's message.
    // changedKeys and deleteAllPending are left alone, so the next Save tries the same changes
    // again.
    const std::string reason = sqlite3_errmsg(db);
    upsert.reset();
    remove.reset();
    Exec(db, "ROLLBACK");
    Log::Error("[KeyValueStore] could not save " + path + ": " + reason);
    return false;
  };
  if (!upsert || !remove) return fail();
  // Has to run before the loop: after DeleteAll and SetInt("a", 1), the table is emptied and then
  // gets "a", where the other order would lose it.
  if (deleteAllPending && !Exec(db, "DELETE FROM entries")) return fail();

  for (const std::string& key : changedKeys) {
    const auto it = values.find(key);
    sqlite3_stmt* statement = it == values.end() ? remove.get() : upsert.get();
    // A statement that has been stepped must be reset before it takes new bindings. Old bindings
    // survive a reset, but each pass binds every parameter its statement uses.
    sqlite3_reset(statement);
    BindText(statement, 1, key);
    if (it != values.end()) {
      if (const int* i = std::get_if<int>(&it->second)) {
        sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredType::Int));
        sqlite3_bind_int64(statement, 3, *i);
      } else if (const float* f = std::get_if<float>(&it->second)) {
        // The bit pattern, so every float (NaN payloads and -0 included) reads back exactly.
        sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredType::Float));
        sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*f));
      } else {
        sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredType::String));
        BindText(statement, 3, std::get<std::string>(it->second));
      }
    }
    if (sqlite3_step(statement) != SQLITE_DONE) return fail();
  }
  upsert.reset();
  remove.reset();
  if (!Exec(db, "COMMIT")) return fail();

  // Reached only after the commit, so a failed Save loses no record of what is still to be
  // written.
  changedKeys.clear();
  deleteAllPending = false;
  return true;
}

}  // namespace engine
