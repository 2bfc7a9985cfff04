// The engine's render world and screen.
#include "core/render/render_world.h"

#include "core/render/lazy_module.h"

namespace skidpad {

RenderWorld& RenderWorld::of(Engine& engine) { return lazyModule<RenderWorld>(engine); }

Screen& Screen::of(Engine& engine) { return RenderWorld::of(engine).screen; }

}  // namespace skidpad
