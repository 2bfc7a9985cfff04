// RenderWorld: what the renderer draws — the enabled cameras, mesh renderers,
// particle systems, 3D text labels and lights — and the screen they are drawn
// to. Components enter and leave it as they are enabled and disabled. It
// advances the particles each frame, drawn or not.
#pragma once

#include "core/engine/engine_module.h"
#include "core/render/component_list.h"
#include "core/render/screen.h"

namespace skidpad {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextMesh;

class RenderWorld : public EngineModule {
 public:
  explicit RenderWorld(Engine& engine) : engine_(engine) {}

  // The engine's render world, made on first use.
  static RenderWorld& of(Engine& engine);

  Engine& engine() const { return engine_; }

  // Moves the particle systems on by `dt` at the quality level's particle count.
  void advance(float dt) override;

  Screen screen;
  ComponentList<Camera> cameras;
  ComponentList<MeshRenderer> renderers;
  ComponentList<ParticleSystem> particleSystems;
  ComponentList<TextMesh> textMeshes;
  ComponentList<Light> lights;

 private:
  Engine& engine_;
};

}  // namespace skidpad
