// ScreenCapture: screenshot requests. A component asks for the screen to be
// saved as a PNG; the renderer writes the file once the frame is drawn, at the
// screen's own size. Headless runs without a renderer write nothing, as a
// failed capture is not reported.
#pragma once

#include "core/engine/engine_module.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skidpad {

class Engine;

class ScreenCapture : public EngineModule {
 public:
  explicit ScreenCapture(Engine&) {}

  // The engine's screen capture, made on first use.
  static ScreenCapture& of(Engine& engine);

  // Asks for the screen of this frame to be written to `path` (PNG).
  void captureScreenshot(std::string path) { pending_.push_back(std::move(path)); }
  // Whether a file or folder of this name exists.
  static bool fileExists(std::string_view path);

  // The renderer takes the requests of the frame it has drawn.
  std::vector<std::string> takePending() { return std::exchange(pending_, {}); }
  const std::vector<std::string>& pending() const { return pending_; }

  // Requests nobody took by the end of the frame are dropped.
  void endFrame() override { pending_.clear(); }

 private:
  std::vector<std::string> pending_;
};

}  // namespace skidpad
