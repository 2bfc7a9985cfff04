// MemoryStorage: a map of names to contents.
#include "core/prefs/memory_storage.h"

namespace skidpad {

// Keeps files as map entries and counts the writes to each name. Reading or renaming a name that
// isn't there is reported to the caller, while removing one succeeds.
Storage::ReadStatus MemoryStorage::read(const std::string& name, std::size_t maxBytes, std::string& text,
                                        std::string& error) {
  const auto it = files_.find(name);
  if (it == files_.end()) return ReadStatus::Missing;
  // A file of exactly maxBytes is still read; on failure text is left untouched.
  if (it->second.size() > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return ReadStatus::Failed;
  }
  text = it->second;
  return ReadStatus::Ok;
}

bool MemoryStorage::write(const std::string& name, const std::string& data, std::string&) {
  files_[name] = data;
  ++writes_[name];
  return true;
}

bool MemoryStorage::rename(const std::string& from, const std::string& to, std::string& error) {
  const auto it = files_.find(from);
  if (it == files_.end()) {
    error = "no such file";
    return false;
  }
  // Taken out before the insert, so renaming a file to its own name keeps its contents. An
  // existing target is replaced.
  std::string data = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(data);
  return true;
}

bool MemoryStorage::remove(const std::string& name, std::string&) {
  files_.erase(name);
  return true;
}

}  // namespace skidpad
