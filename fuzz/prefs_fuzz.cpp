// Fuzzes the preference file: any prefs.json either loads or is set aside,
// and what loads is written back and reads again to the same values.
#include "core/log.h"
#include "core/prefs/memory_storage.h"
#include "core/prefs/preference_store.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  skidpad::Log::setKeep(false);
  auto storage = std::make_shared<skidpad::MemoryStorage>(std::map<std::string, std::string>{
      {"prefs.json", std::string(reinterpret_cast<const char*>(data), size)}});
  std::string before;
  {
    skidpad::PreferenceStore store(storage);
    // A change forces a write of everything that loaded.
    store.setInt("fuzz-marker", 2);
    store.setInt("fuzz-marker", 1);
    if (!store.flush()) std::abort();
    std::string error;
    storage->read("prefs.json", skidpad::PreferenceStore::kMaxFileBytes, before, error);
  }
  // Reading the written file and writing it again gives the same text.
  skidpad::PreferenceStore again(storage);
  again.setInt("fuzz-marker", 2);
  again.setInt("fuzz-marker", 1);
  if (!again.flush()) std::abort();
  std::string after, error;
  storage->read("prefs.json", skidpad::PreferenceStore::kMaxFileBytes, after, error);
  if (before != after) std::abort();
  return 0;
}
