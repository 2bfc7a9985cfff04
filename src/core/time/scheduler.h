// Scheduler: operations run once after a delay or repeatedly at an interval,
// and timed sequences, all on game time and owned by a component.
#pragma once

#include "core/object/ref.h"
#include "core/time/sequence.h"

#include <functional>
#include <vector>

namespace skidpad {

class Component;

class Scheduler {
 public:
  // Runs `action` at game time `now + delay`, then every `interval` if positive.
  void add(Component& owner, double now, float delay, float interval, std::function<void()> action);
  // Starts `sequence` now: it runs to its first wait at once.
  void start(Component& owner, double now, Sequence sequence);
  // Drops everything `owner` scheduled; the entries end without running.
  void cancel(const Component& owner);
  // Runs what is due by game time `now`; entries whose owner is gone or no
  // longer live are dropped without running.
  void run(double now);
  void clear();
  // Scheduled entries not yet finished or cancelled.
  std::size_t pending() const;

 private:
  struct Timer {
    Ref<Component> owner;
    double due;
    float interval;
    std::function<void()> action;
    bool cancelled = false;
  };
  struct Running {
    Ref<Component> owner;
    double due;
    Sequence sequence;
    bool cancelled = false;
  };

  std::vector<Timer> timers_;
  std::vector<Running> sequences_;
};

}  // namespace skidpad
