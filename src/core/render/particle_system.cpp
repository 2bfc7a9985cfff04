// Particle emission and motion.
#include "core/render/particle_system.h"

#include "core/math/scalar.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/render_world.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

// Steps each emitter's particles through their lives and gives other code a handle on its emission
// flag. `simulate` moves and expires the existing particles first, then turns rate and time into
// new ones; `sizeOf` and `colorOf` derive a particle's look from its age. Enabling puts the
// emitter on the render world's list, and disabling takes it off and discards its particles.
EmissionSwitch::EmissionSwitch(ParticleSystem* system) : system_(system) {}

bool EmissionSwitch::enabled() const { return system_ && system_->emissionEnabled; }

void EmissionSwitch::setEnabled(bool on) {
  if (ParticleSystem* s = system_.get()) s->emissionEnabled = on;
}

float ParticleSystem::random01() {
  // Unsigned overflow wraps, which the generator relies on. The top 24 bits fit a float exactly,
  // so the result stays below 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::simulate(float dt, float countScale) {
  if (dt <= 0) return;
  Vec3 gravity{0, -9.81f * gravityModifier, 0};
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  int cap = std::max(0, static_cast<int>(static_cast<float>(maxParticles) * countScale));
  if (!emissionEnabled) {
    emitDebt_ = 0;
    return;
  }
  // Fractions carry over between frames: from zero, 20 per second over 0.12 s gives 2.4, so two
  // are emitted and 0.4 is kept.
  emitDebt_ += rateOverTime * countScale * dt;
  Transform& t = transform();
  Vec3 origin = t.position();
  Vec3 up = t.up(), right = t.right(), fwd = t.forward();
  while (emitDebt_ >= 1) {
    emitDebt_ -= 1;
    // The debt is spent even at the cap, so no backlog bursts out once room appears.
    if (static_cast<int>(particles_.size()) >= cap) continue;
    Particle p;
    p.position = origin;
    Vec3 dir = up + right * ((random01() * 2 - 1) * spread) + fwd * ((random01() * 2 - 1) * spread);
    // Normalising keeps the speed at `startSpeed` however far `spread` tilts the direction.
    p.velocity = dir.normalized() * startSpeed;
    // The factor runs from 0.75 to just under 1.25, so a 2 s setting gives 1.5 to 2.5 s.
    p.lifetime = startLifetime * (0.75f + 0.5f * random01());
    particles_.push_back(p);
  }
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return lerp(startSize, endSize, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

Rgba ParticleSystem::colorOf(const Particle& p) const {
  return lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

void ParticleSystem::onEnable() { RenderWorld::of(engine()).particleSystems.add(this); }

void ParticleSystem::onDisable() {
  RenderWorld::of(engine()).particleSystems.remove(this);
  particles_.clear();
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
  b.field("emissionEnabled", &ParticleSystem::emissionEnabled);
  b.field("rateOverTime", &ParticleSystem::rateOverTime).range(0);
  b.field("startLifetime", &ParticleSystem::startLifetime).range(0.01);
  b.field("startSpeed", &ParticleSystem::startSpeed);
  b.field("spread", &ParticleSystem::spread).range(0, 1);
  b.field("startSize", &ParticleSystem::startSize).range(0);
  b.field("endSize", &ParticleSystem::endSize).range(0);
  b.field("startColor", &ParticleSystem::startColor);
  b.field("endColor", &ParticleSystem::endColor);
  b.field("gravityModifier", &ParticleSystem::gravityModifier);
  b.field("maxParticles", &ParticleSystem::maxParticles).range(0, 100000);
  b.field("texture", &ParticleSystem::texture);
}

}  // namespace skidpad
