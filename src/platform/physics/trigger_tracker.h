// TriggerTracker: which colliders overlap which trigger colliders, step by
// step, and the enter and exit reports that follow from the changes. Each
// overlap is reported once, after the step in which it began, and once after
// the step in which it ended, to the components on both colliders' objects
// (and on their rigid bodies' objects).
#pragma once

#include "core/object/ref.h"
#include "core/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace skidpad {

class Engine;

class TriggerTracker {
 public:
  // Finds the overlaps at the end of this step — of every moving object
  // (`movers`) with trigger colliders, and of moving triggers with anything —
  // and queues the changes.
  void update(btCollisionWorld& world, const std::vector<btCollisionObject*>& movers);
  // A collider left the world: its overlaps end now; the other side hears of
  // it at the next delivery if both are still alive then.
  void colliderRemoved(const Collider& collider);
  // Every collider leaves the world at once: what they overlapped, and the
  // reports to or from them, which could never be delivered, go too.
  void clear();
  // Delivers the queued reports; reports queued meanwhile wait for the next delivery.
  void deliver(Engine& engine);
  bool idle() const { return overlaps_.empty() && events_.empty(); }

 private:
  struct Pair {
    uint64_t first, second;  // collider serials, first < second
    Ref<Collider> a, b;
    bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };
  struct Event {
    Ref<Collider> a, b;
    bool enter;
    // Only b hears of it (a was removed from the world).
    bool onlyB;
  };

  void notifySide(Engine& engine, Collider& self, Collider& other, bool enter);
  void queueChanges();

  std::vector<std::pair<Collider*, Collider*>> touching_;
  std::vector<Pair> overlaps_;
  std::vector<Pair> found_;
  std::vector<Event> events_;
};

}  // namespace skidpad
