// SDL window creation, GL context and event translation.
#include "platform/window/sdl_window.h"

#include "core/ui/gui.h"
#include "platform/window/sdl_key_map.h"

#include <algorithm>

namespace skidpad {

// Owns an SDL window with its GL context and feeds SDL's event queue to the engine. Opening goes
// through hints, subsystems, window and context in that order; once the object exists, a failure
// returns through its unique_ptr and the destructor releases just what was made. Offscreen windows
// skip controllers, text input, vsync and full screen, and report the requested size. Mouse and
// touch positions are both converted to drawable pixels, the same space as width and height.
std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
  // The video driver is chosen when the subsystem starts, so this hint has to be set before that.
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // With both hints off SDL does not synthesise mouse events from touches or the reverse, which
  // would report one tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options.offscreen ? 0 : SDL_INIT_GAMECONTROLLER);
  if (SDL_InitSubSystem(systems) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // Set before the next step that can fail, because the destructor reads it to pick the subsystems
  // to quit.
  w->offscreen_ = options.offscreen;
  // SDL applies the GL attributes while creating the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (!options.offscreen) w->setVsync(options.vsync);
  w->offscreenWidth_ = std::max(1, options.width);
  w->offscreenHeight_ = std::max(1, options.height);
  if (!options.offscreen) {
    SDL_StartTextInput();
    // Takes the first device SDL recognises as a game controller; pads plugged in later arrive as
    // events.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) {
        w->openController(i);
        break;
      }
  }
  return w;
}

// Releases in reverse order of creation. The subsystem flags must match those in open, since SDL
// counts references for each subsystem.
SdlWindow::~SdlWindow() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (offscreen_ ? 0 : SDL_INIT_GAMECONTROLLER));
}

// The first pad wins and others are ignored while it is open. The index serves only for opening;
// the instance id is kept because removal events carry that instead.
void SdlWindow::openController(int index) {
  if (controller_) return;
  controller_ = SDL_GameControllerOpen(index);
  if (controller_) controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

int SdlWindow::width() const {
  if (offscreen_) return offscreenWidth_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // A minimum of 1 keeps divisions by the size, such as an aspect ratio, from dividing by zero.
  return std::max(1, w);
}

int SdlWindow::height() const {
  if (offscreen_) return offscreenHeight_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(1, h);
}

// SDL's desktop flag includes the plain full-screen bit, so either kind counts.
bool SdlWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::setFullScreen(bool on) {
  if (offscreen_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::setVsync(bool on) {
  int interval = on ? 1 : 0;
  // The stored interval starts at -2, which equals neither 0 nor 1, so the first call gets
  // through.
  if (offscreen_ || interval == swapInterval_) return;
  SDL_GL_SetSwapInterval(interval);
  swapInterval_ = interval;
}

// Mouse events come in window units: with a window 1280 wide and a surface of 2560, x = 100
// becomes 200.
Vec3 SdlWindow::toPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return {x * static_cast<float>(width()) / static_cast<float>(std::max(1, ww)),
          y * static_cast<float>(height()) / static_cast<float>(std::max(1, wh)), 0};
}

// A close request does not end the loop, so events queued behind it are still delivered before
// false is returned.
bool SdlWindow::pumpEvents(Input& input, Gui& gui) {
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = ev.type == SDL_KEYDOWN;
        // Ignoring repeats makes a held key toggle once. The key press still goes on to the input
        // below.
        if (down && !ev.key.repeat &&
            (ev.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (ev.key.keysym.scancode == SDL_SCANCODE_RETURN && (ev.key.keysym.mod & KMOD_ALT))))
          setFullScreen(!fullScreen());
        // Repeats do not reach setKey. A held Backspace is passed on as typed text, because SDL's
        // text events do not carry it.
        if (ev.key.repeat) {
          if (down && ev.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) gui.addTypedText("\b");
          break;
        }
        if (auto k = keyFromScancode(ev.key.keysym.scancode)) input.setKey(*k, down);
        break;
      }
      case SDL_TEXTINPUT: gui.addTypedText(ev.text.text); break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        input.setPointer(toPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        input.addMouseMotion(static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL numbers left, middle, right as 1, 2, 3; here they are 0, 2, 1. Other buttons give -1
        // and only move the pointer.
        int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                : ev.button.button == SDL_BUTTON_MIDDLE                                  ? 2
                                                                                         : -1;
        // The position is updated first, so the press is recorded where it happened.
        input.setPointer(toPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        if (b >= 0) input.setPointerButton(b, ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: input.addScroll(ev.wheel.preciseY); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
        // SDL gives finger positions as fractions of the window, so toPixels is not used: 0.5 on a
        // width of 1920 is 960.
        Vec3 p{ev.tfinger.x * static_cast<float>(width()), ev.tfinger.y * static_cast<float>(height()), 0};
        // The 64-bit finger id is reduced to fit an int: 1234567 becomes 34567 in every event of
        // that finger.
        input.setTouch(static_cast<int>(ev.tfinger.fingerId % 100000), p, phase);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: openController(ev.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && ev.cdevice.which == controllerId_) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
          controllerId_ = -1;
          // A removed pad sends no more motion, so without this reset its last stick position
          // would stay in force.
          input.setGamepadAxis("Horizontal", 0);
          input.setGamepadAxis("Vertical", 0);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto k = keyFromControllerButton(ev.cbutton.button))
          input.setKey(*k, ev.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // The player's dead zone is applied by the input, not here.
        float v = static_cast<float>(ev.caxis.value) / 32767.0f;
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.setGamepadAxis("Horizontal", v);
        // SDL's stick y grows downwards; negating it makes up positive.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.setGamepadAxis("Vertical", -v);
        break;
      }
      default: break;
    }
  }
  return open;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace skidpad
