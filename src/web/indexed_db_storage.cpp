// IndexedDbStorage: calls into Module.prefsDb (prefs_db.js), which holds the
// records read at start-up and queues the transactions.
#include "indexed_db_storage.h"

#include <emscripten.h>

namespace skidpad {
namespace {

// Answers of a change, as prefs_db.js gives them.
enum ChangeResult { kChanged = 0, kNoDatabase = 1, kNoSuchFile = 2 };

// The size of record `name`, or -1 when there is none.
EM_JS(int, prefs_db_size, (const char* name), {
  const bytes = Module.prefsDb.files.get(UTF8ToString(name));
  return bytes ? bytes.length : -1;
});
// The record must exist and `out` must have room for all its bytes; no terminating zero is added.
// read() makes sure of both by asking for the size first.
EM_JS(void, prefs_db_copy, (const char* name, char* out), {
  HEAPU8.set(Module.prefsDb.files.get(UTF8ToString(name)), out);
});
// slice makes a copy, which matters because the record outlives this call while the caller's
// buffer in the heap may be reused.
EM_JS(int, prefs_db_put, (const char* name, const char* data, int size), {
  return Module.prefsDb.change([[UTF8ToString(name), HEAPU8.slice(data, data + size)]]);
});
// The 2 is kNoSuchFile, written out because the script can't see the C++ enum. Both entries go
// into one change, where null deletes a record, so the new name appears together with the old
// one's removal.
EM_JS(int, prefs_db_move, (const char* from, const char* to), {
  const bytes = Module.prefsDb.files.get(UTF8ToString(from));
  if (!bytes) return 2;
  return Module.prefsDb.change([[UTF8ToString(to), bytes], [UTF8ToString(from), null]]);
});
EM_JS(int, prefs_db_delete, (const char* name), {
  return Module.prefsDb.change([[UTF8ToString(name), null]]);
});

// Sets `error` only on failure; an answer outside the enum counts as a failure too.
bool succeeded(int result, std::string& error) {
  switch (result) {
    case kChanged: return true;
    case kNoDatabase: error = "the browser keeps no storage for this page"; return false;
    case kNoSuchFile: error = "no such file"; return false;
  }
  error = "unexpected answer " + std::to_string(result);
  return false;
}

}  // namespace

// A missing record leaves `text` and `error` untouched. The limit is checked before any memory is
// taken, and a record of exactly maxBytes still passes.
Storage::ReadStatus IndexedDbStorage::read(const std::string& name, std::size_t maxBytes, std::string& text,
                                           std::string& error) {
  const int size = prefs_db_size(name.c_str());
  if (size < 0) return ReadStatus::Missing;
  if (static_cast<std::size_t>(size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return ReadStatus::Failed;
  }
  text.assign(static_cast<std::size_t>(size), '\0');
  if (size > 0) prefs_db_copy(name.c_str(), text.data());
  return ReadStatus::Ok;
}

bool IndexedDbStorage::write(const std::string& name, const std::string& data, std::string& error) {
  return succeeded(prefs_db_put(name.c_str(), data.data(), static_cast<int>(data.size())), error);
}

bool IndexedDbStorage::rename(const std::string& from, const std::string& to, std::string& error) {
  return succeeded(prefs_db_move(from.c_str(), to.c_str()), error);
}

bool IndexedDbStorage::remove(const std::string& name, std::string& error) {
  return succeeded(prefs_db_delete(name.c_str()), error);
}

// An empty record has size 0 and therefore exists; only -1 means there is none.
bool IndexedDbStorage::exists(const std::string& name) { return prefs_db_size(name.c_str()) >= 0; }

}  // namespace skidpad
