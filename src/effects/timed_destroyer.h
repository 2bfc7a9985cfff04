// Timed destroyers (DGOOT2 … DGOOT9): remove a scene object a fixed time after
// the component's first frame. The members differ only in that time.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"

#include <array>

namespace skidpad {

// The one implementation behind the destroyer types.
class TimedDestroyer : public Component {
 public:
  // The object to remove.
  Ref<Object> item;

  // Asks every frame; the earliest request wins.
  void onFrame() override;

  // Seconds between the first frame and the removal.
  float delay() const { return delay_; }

  static void describe(TypeBuilder<TimedDestroyer>& b);

  // A destroyer name and its delay in seconds.
  struct Kind {
    const char* type;
    float delay;
  };
  explicit TimedDestroyer(const Kind& kind) : delay_(kind.delay) {}

 private:
  // Schedules the removal of `item` `delay_` seconds of game time from now.
  void NewMethod();

  float delay_;
  // The object already asked for: game time never runs backwards, so a repeat
  // for it could only fall due later and is not queued again.
  Ref<Object> requested_;
};

inline constexpr std::array<TimedDestroyer::Kind, 6> kTimedDestroyers{{
    {"DGOOT2", 3.0f}, {"DGOOT3", 6.0f}, {"DGOOT4NN", 13.0f}, {"DGOOT7", 2.0f}, {"DGOOT8", 1.0f}, {"DGOOT9", 4.0f},
}};

}  // namespace skidpad
