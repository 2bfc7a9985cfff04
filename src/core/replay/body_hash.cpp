// FNV-1a over the bits of each live body's pose and velocities, in scene order.
#include "core/replay/body_hash.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"

#include <cmath>
#include <cstring>

namespace skidpad {
namespace {

// Folds the pose and velocities of live, active rigid bodies into one 64-bit number, and decides
// when such a number is due. Each byte changes the running hash before the next is mixed in, so
// the order of scenes, objects and values is part of the result.
class Fnv1a {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  // The raw bits are hashed, so 0.0 and -0.0 differ although they compare equal.
  void add(float v) { add(&v, sizeof v); }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t hashBodies(Engine& engine) {
  Fnv1a h;
  for (auto& scene : engine.scenes().openScenes())
    for (auto& o : scene->objects()) {
      if (!o->alive() || !o->activeInHierarchy()) continue;
      for (Rigidbody* body : o->getComponents<Rigidbody>()) {
        const Transform& t = o->transform();
        h.add(t.position());
        Quat q = t.rotation();
        h.add(Vec3(q.x, q.y, q.z));
        h.add(q.w);
        h.add(body->velocity());
        h.add(body->angularVelocity());
      }
    }
  return h.value();
}

bool bodyHashDue(const FrameClock& clock, int64_t& lastSecond) {
  auto second = static_cast<int64_t>(std::floor(clock.unscaledTime));
  // Going from 3.9 to 6.2 s is due once, not three times, because the memory jumps straight to 6.
  if (second <= lastSecond) return false;
  lastSecond = second;
  return true;
}

}  // namespace skidpad
