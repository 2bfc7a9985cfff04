// UTF-8 checks for text that comes from outside (file names, keys, command
// lines) before it goes into JSON, which holds UTF-8 only.
#pragma once

#include <string>
#include <string_view>

namespace skidpad {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool isValidUtf8(std::string_view text);
// `text` with every ill-formed byte replaced by U+FFFD.
std::string replaceInvalidUtf8(std::string_view text);

}  // namespace skidpad
