// Reads the NT_GNU_BUILD_ID note from the main program's loaded segments.
#include "platform/build/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace skidpad {
namespace {

// Finds the build id by walking the note segments the loader mapped for the running program, and
// writes the id as hex into the string behind `data`. buildId passes this callback to
// dl_iterate_phdr, which stops at the first nonzero return, so other loaded modules are not
// visited.
int findNote(dl_phdr_info* info, size_t, void* data) {
  auto* out = static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      // Name and descriptor are padded to four bytes: a size of 5 takes 8, while 4 stays 4.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        char hex[3];
        for (unsigned j = 0; j < note.n_descsz; ++j) {
          std::snprintf(hex, sizeof hex, "%02x", desc[j]);
          *out += hex;
        }
        return 1;
      }
      p = desc + ((note.n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the main program, which comes first
}

}  // namespace

const std::string& buildId() {
  // Built on the first call and kept, so later calls return the same string.
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(findNote, &found);
    return found.empty() ? std::string("unknown") : found;
  }();
  return id;
}

}  // namespace skidpad
