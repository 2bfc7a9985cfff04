// Installation of the presentation services, in the order their frame calls need:
// widgets take clicks before anything is drawn; playback moves on before a sound
// backend follows it; unclaimed screenshot requests are dropped last.
#include "core/render/presentation_services.h"

#include "core/audio/audio_system.h"
#include "core/render/quality_settings.h"
#include "core/render/render_world.h"
#include "core/render/screen_capture.h"
#include "core/ui/ui_system.h"

#include <memory>

namespace skidpad {

namespace {
template <class M>
void add(Engine& engine) {
  if (!engine.module<M>()) engine.addModule(std::make_unique<M>(engine));
}
}  // namespace

void installPresentationServices(Engine& engine) {
  add<RenderWorld>(engine);
  add<QualitySettings>(engine);
  add<UiSystem>(engine);
  add<AudioSystem>(engine);
  add<ScreenCapture>(engine);
}

}  // namespace skidpad
