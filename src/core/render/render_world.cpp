// The engine's render world and screen.
#include "core/render/render_world.h"

#include "core/render/particle_system.h"
#include "core/render/presentation_services.h"
#include "core/render/quality_settings.h"

namespace skidpad {

// Finds the engine's render world and screen, and steps the listed particle systems once per
// `advance`.
RenderWorld& RenderWorld::of(Engine& engine) { return presentationService<RenderWorld>(engine); }

void RenderWorld::advance(float dt) {
  if (particleSystems.items().empty()) return;
  // Read once, so all emitters in a frame share one scale: 0.5 turns a cap of 400 into 200.
  const float countScale = QualitySettings::of(engine_).current().particleScale;
  for (ParticleSystem* ps : particleSystems.items()) ps->simulate(dt, countScale);
}

Screen& Screen::of(Engine& engine) { return RenderWorld::of(engine).screen; }

}  // namespace skidpad
