// Wiring of window, renderer, GUI painter and sound into the engine.
#include "platform/presentation.h"

#include "core/audio/audio_system.h"
#include "core/audio/audio_types.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/render/render_types.h"
#include "core/render/presentation_services.h"
#include "core/render/render_world.h"
#include "core/render/screen_capture.h"
#include "core/ui/ui_system.h"
#include "core/ui/ui_types.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/sndfile_decoder.h"
#include "platform/gui/gui_painter.h"
#include "platform/gui/imgui_fonts.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/window/sdl_window.h"

#include <cstdlib>

namespace skidpad {

// Builds fonts, sound, window, renderer and painter in the order they depend on each other, then
// serves the engine's per-frame and loading calls with them. pumpEvents carries size and
// full-screen state between the window and the engine's Screen; render draws the scene, paints the
// UI over it, writes pending screenshots and swaps. prepareAssets fills decoded_ and sceneLoaded
// empties it into the renderer. In mode None the window, renderer, painter and decoder stay null,
// so the methods test for them first.
Presentation::Presentation(Engine& engine, const PresentationOptions& options)
    : engine_(engine), mode_(options.mode) {
  fonts_ = std::make_shared<ImGuiFonts>(engine.config().assetsDir);
  UiSystem::of(engine).setMetrics(std::make_unique<ImGuiTextMetrics>(fonts_));
  Screen& screen = Screen::of(engine);
  screen.width = options.width;
  screen.height = options.height;
  std::string error;
  bool sound = options.audio.value_or(mode_ == PresentationMode::Windowed);
  if (sound) {
    auto audio = OpenAlAudio::open(engine, error, options.audioDevice);
    if (audio) {
      // The raw pointer is taken before the move below hands ownership to the engine; afterwards
      // the local pointer no longer holds the module.
      audio_ = audio.get();
      engine.addModule(std::move(audio));
    } else {
      Log::info("sound is off: " + error);
    }
  }
  if (mode_ == PresentationMode::None) return;

  WindowOptions w;
  w.offscreen = mode_ == PresentationMode::Offscreen;
  w.width = options.width;
  w.height = options.height;
  w.title = options.title;
  w.vsync = options.vsync;
  window_ = SdlWindow::open(w, error);
  if (!window_) throw PresentationError(error);
  renderer_ = GlRenderer::create(engine.config().assetsDir, error);
  if (!renderer_) throw PresentationError(error);
  painter_ = std::make_unique<GuiPainter>(fonts_, renderer_->textures());
  renderer_->setGlyphSource(fonts_.get());
  decoded_ = std::make_unique<DecodedAssets>(engine.config().assetsDir);
  // The window may come out at another size than asked for, so its real size replaces the
  // requested one set above.
  screen.width = window_->width();
  screen.height = window_->height();
}

Presentation::~Presentation() {
  // GL deletes act on the current context, so this window's context is made current first, and
  // painter and renderer go before the window.
  if (window_) window_->makeCurrent();
  painter_.reset();
  renderer_.reset();
  window_.reset();
}

bool Presentation::pumpEvents() { return pumpEvents(engine_.input()); }

bool Presentation::pumpEvents(Input& into) {
  if (!window_) return true;
  Screen& s = Screen::of(engine_);
  if (s.fullScreenRequested) {
    window_->setFullScreen(s.wantFullScreen);
    // Clearing the request makes it act once; otherwise a full-screen toggle made in the window
    // would be undone by the next pump.
    s.fullScreenRequested = false;
  }
  window_->setVsync(s.vsync);
  bool open = window_->pumpEvents(into, UiSystem::of(engine_).gui());
  s.width = window_->width();
  s.height = window_->height();
  s.fullScreen = window_->fullScreen();
  if (!open) engine_.quit();
  return open;
}

void Presentation::screenshotNextFrame(std::string path) { ScreenCapture::of(engine_).captureScreenshot(std::move(path)); }

bool Presentation::fullScreen() const { return window_ && window_->fullScreen(); }

void Presentation::setFullScreen(bool on) {
  if (window_) window_->setFullScreen(on);
}

const RenderStats* Presentation::stats() const { return renderer_ ? &renderer_->stats() : nullptr; }

void Presentation::render() {
  // With drawing switched off, a pending screenshot still forces a frame, since there would be
  // nothing to write otherwise.
  if (!window_ || (!drawing_ && ScreenCapture::of(engine_).pending().empty())) return;
  window_->makeCurrent();
  int w = window_->width(), h = window_->height();
  Screen& s = Screen::of(engine_);
  s.width = w;
  s.height = h;
  renderer_->render(engine_, w, h);
  painter_->draw(UiSystem::of(engine_).drawList(), w, h, engine_.clock().unscaledDeltaTime);
  for (const std::string& path : ScreenCapture::of(engine_).takePending()) {
    // Cleared for each path, so after several screenshots in one frame the text tells about the
    // last one alone.
    screenshotError_.clear();
    if (!writeScreenshot(path, w, h, screenshotError_)) Log::error("screenshot " + path + ": " + screenshotError_);
  }
  // The back buffer's contents are undefined after a swap, so screenshots are written before it.
  window_->swap();
}

void Presentation::prepareAssets(const std::vector<std::string>& files) {
  // The pointer is set before any worker starts and stays for the module's life.
  if (!decoded_) return;
  for (const std::string& f : files) decoded_->decode(f);
}

void Presentation::sceneLoaded(Scene&) {
  if (!decoded_) return;
  window_->makeCurrent();
  renderer_->adopt(decoded_->take());
}

void registerPresentationTypes(TypeRegistry& registry) {
  registerRenderTypes(registry);
  registerUiTypes(registry);
  registerAudioTypes(registry);
}

Presentation& installPresentation(Engine& engine, const PresentationOptions& options) {
  installPresentationServices(engine);  // widgets take their clicks before the frame is drawn
  AudioSystem::of(engine).setDecoder(decodeSoundFile);
  return engine.emplaceModule<Presentation>(engine, options);
}

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display; either X11 or Wayland is enough.
  return (x && *x) || (wl && *wl);
}

}  // namespace skidpad
