// Screenshot requests and the file-exists query.
#include "core/render/screen_capture.h"

#include "core/render/presentation_services.h"

#include <filesystem>

namespace skidpad {

// Finds the engine's screenshot queue and answers whether a path exists.
ScreenCapture& ScreenCapture::of(Engine& engine) { return presentationService<ScreenCapture>(engine); }

bool ScreenCapture::fileExists(std::string_view path) {
  // With an error code, a failed lookup returns false instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

}  // namespace skidpad
