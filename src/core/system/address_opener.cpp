// Address checks and the hand-over to the launcher.
#include "core/system/address_opener.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/render/lazy_module.h"

#include <algorithm>
#include <cctype>

namespace skidpad {
namespace {

// Characters a shell would act on; none belongs in the game's addresses.
constexpr std::string_view kShellCharacters = "`$;|<>\"'\\";

}  // namespace

AddressOpener& AddressOpener::of(Engine& engine) { return lazyModule<AddressOpener>(engine); }

// Stops at the first failed test, characters before scheme, so an address with several faults
// yields one reason; open() takes an empty result as leave to go on.
std::string AddressOpener::refusal(std::string_view address) {
  // Bytes are read as unsigned, so those of 0x80 and above, as in UTF-8 text, are not taken for
  // control characters.
  for (unsigned char c : address) {
    if (c < 0x20 || c == 0x7f) return "it holds a control character";
    if (c == ' ') return "it holds a space";
    if (kShellCharacters.find(static_cast<char>(c)) != std::string_view::npos)
      return std::string("it holds the character ") + static_cast<char>(c);
  }
  std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return "it has no scheme";
  std::string scheme(address.substr(0, colon));
  // The list is lower case and compared exactly, so HTTPS: is checked as https; the address itself
  // keeps its case.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (std::find(std::begin(kSchemes), std::end(kSchemes), scheme) == std::end(kSchemes))
    return "the scheme \"" + scheme + "\" is not one the game opens";
  if (address.size() == colon + 1) return "it is empty after the scheme";
  return {};
}

bool AddressOpener::open(std::string_view address) {
  // Checked before the launcher, so a run without one still logs a refused address as an error.
  if (std::string why = refusal(address); !why.empty()) {
    Log::error("link refused: " + std::string(address) + ": " + why);
    return false;
  }
  if (!launcher_) {
    Log::info("link: would open " + std::string(address));
    return false;
  }
  if (!launcher_({kOpener, std::string(address)})) {
    Log::error("link: cannot start " + std::string(kOpener) + " for " + std::string(address));
    return false;
  }
  return true;
}

}  // namespace skidpad
