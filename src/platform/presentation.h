// The presentation of a run: window, renderer, GUI drawing and sound, plugged
// into an engine. Every mode shares the same engine code path; only what is
// drawn and heard differs:
//   None       no window, no GL, no sound device (headless tests and runs);
//              GUI logic, text metrics and sound decoding still work
//   Offscreen  SDL's offscreen video driver with an EGL context: frames are
//              drawn and can be saved as screenshots without a display
//   Windowed   a resizable, high-DPI window with keyboard, mouse, game pad
//              and touch input; F11 or Alt+Enter toggles full screen
//
// The app's loop, in windowed mode:
//   registerPresentationTypes(engine.types());
//   Presentation& p = installPresentation(engine, {PresentationMode::Windowed});
//   while (p.pumpEvents() && !engine.quitRequested()) engine.runFrame(dt);
// Screenshots: p.screenshotNextFrame("shot.png") before a frame, or
// ScreenCapture::of(engine).captureScreenshot(path) from a component.
#pragma once

#include "core/engine/engine_module.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace skidpad {

class Engine;
class DecodedAssets;
class Input;
class GlRenderer;
class GuiPainter;
class ImGuiFonts;
class OpenAlAudio;
class SdlWindow;
class TypeRegistry;
struct RenderStats;

enum class PresentationMode { None, Offscreen, Windowed };

struct PresentationOptions {
  PresentationMode mode = PresentationMode::None;
  int width = 1280;
  int height = 720;
  std::string title = "Skidpad";
  bool vsync = true;
  // Sound through OpenAL Soft; unset means on for a window and off otherwise.
  std::optional<bool> audio;
  // OpenAL output device name; empty for the default.
  std::string audioDevice;
};

// A window, GL context or sound device that cannot be had.
class PresentationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Presentation : public EngineModule {
 public:
  Presentation(Engine& engine, const PresentationOptions& options);
  ~Presentation() override;

  PresentationMode mode() const { return mode_; }
  // Handles window events (input, resize, full screen). Returns false once
  // the window was closed, and then also asks the engine to quit.
  bool pumpEvents();
  // The same, with the input events fed to `into` instead of the engine (a
  // replay viewer keeps the player's keys away from the replayed drive).
  bool pumpEvents(Input& into);
  // Whether frames are drawn (on by default). A headless run that only wants
  // one screenshot draws just the frames before it, so particles have a past.
  void setDrawing(bool on) { drawing_ = on; }
  // The frame after this call is written to `path` as a PNG when it is drawn.
  void screenshotNextFrame(std::string path);
  // Why the last screenshot failed; empty when it was written.
  const std::string& lastScreenshotError() const { return screenshotError_; }

  bool fullScreen() const;
  void setFullScreen(bool on);
  bool hasSound() const { return audio_ != nullptr; }
  GlRenderer* renderer() const { return renderer_.get(); }
  // Counts of the last frame drawn (draw calls, batched meshes, particles).
  const RenderStats* stats() const;

  // Draws the frame: the 3D scene, then the UI; writes requested screenshots; shows it.
  void render() override;
  // A loading worker decodes the meshes and images of a scene to come...
  void prepareAssets(const std::vector<std::string>& files) override;
  // ...and the adopt step uploads them, before the scene's first frame.
  void sceneLoaded(Scene& scene) override;

 private:
  Engine& engine_;
  PresentationMode mode_;
  std::shared_ptr<ImGuiFonts> fonts_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  // Made with the renderer; only there when frames are drawn.
  std::unique_ptr<DecodedAssets> decoded_;
  std::unique_ptr<GuiPainter> painter_;
  OpenAlAudio* audio_ = nullptr;
  std::string screenshotError_;
  bool drawing_ = true;
};

// Registers the rendering, UI and audio component types, and installs the
// sound file decoder for every engine of the process.
void registerPresentationTypes(TypeRegistry& registry);

// Adds the UI system, the presentation and (if asked) the sound output to the
// engine. Throws PresentationError when the window or GL context cannot be
// made; a missing sound device only leaves the game silent.
Presentation& installPresentation(Engine& engine, const PresentationOptions& options);

// Whether a display is there to open a window on.
bool displayAvailable();

}  // namespace skidpad
