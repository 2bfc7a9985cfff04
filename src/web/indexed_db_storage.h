// IndexedDbStorage: the page's preference files, one record each in the
// browser's IndexedDB (database "skidpad", store "files"). The page reads every
// record before the game starts (prefs_db.js), so reads are answered from
// memory; each write or rename replaces its records in one transaction of its
// own, so a stored file is always a whole version of it.
#pragma once

#include "core/prefs/storage.h"

namespace skidpad {

class IndexedDbStorage : public Storage {
 public:
  ReadStatus read(const std::string& name, std::size_t maxBytes, std::string& text, std::string& error) override;
  bool write(const std::string& name, const std::string& data, std::string& error) override;
  bool rename(const std::string& from, const std::string& to, std::string& error) override;
  bool remove(const std::string& name, std::string& error) override;
  bool exists(const std::string& name) override;
  // Transactions leave nothing half-written behind.
  int removeLeftovers() override { return 0; }
  std::string describe(const std::string& name) const override { return "IndexedDB skidpad/files/" + name; }
};

}  // namespace skidpad
