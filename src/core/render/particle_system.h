// ParticleSystem: a particle emitter (tyre smoke and the like) with an
// emission switch. Particles live in world space, so smoke stays where it was
// made while the car drives on. The render world advances them each frame, in
// every run mode; the renderer only draws them.
#pragma once

#include "core/math.h"
#include "core/math/rgba.h"
#include "core/object/component.h"
#include "core/object/ref.h"

#include <cstdint>
#include <vector>

namespace skidpad {

class ParticleSystem;

// A handle on one emitter's emission switch; harmless once the emitter is gone.
class EmissionSwitch {
 public:
  EmissionSwitch() = default;
  explicit EmissionSwitch(ParticleSystem* system);
  bool enabled() const;
  void setEnabled(bool on);

 private:
  Ref<ParticleSystem> system_;
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  bool emissionEnabled = true;
  // Particles per second while emission is on.
  float rateOverTime = 20;
  float startLifetime = 2;
  // Speed along the object's up axis, with a random spread of `spread` (0..1).
  float startSpeed = 1;
  float spread = 0.3f;
  float startSize = 0.4f;
  float endSize = 1.5f;
  Rgba startColor{0.8f, 0.8f, 0.8f, 0.6f};
  Rgba endColor{0.8f, 0.8f, 0.8f, 0};
  // Multiplies gravity (9.81 m/s² down); negative values make particles rise.
  float gravityModifier = -0.05f;
  int maxParticles = 400;
  std::string texture = "smoke";

  EmissionSwitch emission() { return EmissionSwitch(this); }

  // Advances the particles by `dt` seconds; `countScale` scales the emission
  // rate and the particle cap (the quality level's particle setting).
  void simulate(float dt, float countScale = 1);
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Rgba colorOf(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<ParticleSystem>& b);

 private:
  float random01();

  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace skidpad
