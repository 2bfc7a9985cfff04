// The browser build's program launcher: the only program the game starts is
// the address opener, and a page opens its addresses in a new tab instead.
#include "platform/system/process_launcher.h"

#include "core/system/address_opener.h"

#include <emscripten.h>

namespace skidpad {

bool launchDetached(const std::vector<std::string>& argv) {
  if (argv.size() != 2 || argv[0] != AddressOpener::kOpener) return false;
  // The address has passed the opener's checks; it reaches window.open as a
  // string. With noopener the browser tells nothing back, so this is a hand-off.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv[1].c_str());
  return true;
}

}  // namespace skidpad
