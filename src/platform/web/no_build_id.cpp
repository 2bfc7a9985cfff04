// The browser build's id: its linker writes no build-id note, so recordings
// made in the browser name their build "unknown".
#include "platform/build/build_id.h"

namespace skidpad {

const std::string& buildId() {
  static const std::string id = "unknown";
  return id;
}

}  // namespace skidpad
