// Screen capture: reads the default framebuffer and writes it as a PNG.
#pragma once

#include <string>

namespace skidpad {

// Writes the `width` x `height` pixels of the default framebuffer to `path`;
// on failure returns false with the reason in `error`.
bool writeScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace skidpad
