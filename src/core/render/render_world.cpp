// The engine's render world and screen.
#include "core/render/render_world.h"

#include "core/render/presentation_services.h"

namespace skidpad {

RenderWorld& RenderWorld::of(Engine& engine) { return presentationService<RenderWorld>(engine); }

Screen& Screen::of(Engine& engine) { return RenderWorld::of(engine).screen; }

}  // namespace skidpad
