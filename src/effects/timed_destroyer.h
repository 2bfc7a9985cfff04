// Timed destroyers (DGOOT2 … DGOOT9): remove a scene object a fixed time after
// the component's first frame. The members differ only in that time.
#pragma once

#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/registry/type_registry.h"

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

  template <class T>
  static void describe(TypeBuilder<T>& b) {
    b.field("item", static_cast<Ref<Object> T::*>(&TimedDestroyer::item));
  }

 protected:
  explicit TimedDestroyer(float delay) : delay_(delay) {}

 private:
  // Schedules the removal of `item` `delay_` seconds of game time from now.
  void NewMethod();

  float delay_;
  // The object already asked for: game time never runs backwards, so a repeat
  // for it could only fall due later and is not queued again.
  Ref<Object> requested_;
};

class DGOOT2 : public TimedDestroyer {
 public:
  DGOOT2() : TimedDestroyer(3.0f) {}
};
class DGOOT3 : public TimedDestroyer {
 public:
  DGOOT3() : TimedDestroyer(6.0f) {}
};
class DGOOT4NN : public TimedDestroyer {
 public:
  DGOOT4NN() : TimedDestroyer(13.0f) {}
};
class DGOOT7 : public TimedDestroyer {
 public:
  DGOOT7() : TimedDestroyer(2.0f) {}
};
class DGOOT8 : public TimedDestroyer {
 public:
  DGOOT8() : TimedDestroyer(1.0f) {}
};
class DGOOT9 : public TimedDestroyer {
 public:
  DGOOT9() : TimedDestroyer(4.0f) {}
};

}  // namespace skidpad
