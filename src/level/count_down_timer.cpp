// CountDownTimer: the per-frame countdown, its text and the time-up state.
#include "level/count_down_timer.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

#include <cmath>
#include <cstdio>

namespace skidpad {

std::string CountDownTimer::timeText(float seconds) {
  // The default floating-point rounding mode rounds halves to the even neighbour.
  float shown = std::nearbyint(seconds);
  // A value just below zero rounds to -0, which reads as 0.
  if (shown == 0) shown = 0;
  // A whole number, so no digits after the point (and no float to_chars,
  // which clang 14's library lacks).
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(shown));
  return "Time Left:" + std::string(digits);
}

void CountDownTimer::onFrame() {
  timeLeft = timeLeft - engine().clock().deltaTime;
  if (UiText* t = text.get()) t->text = timeText(timeLeft);
  if (timeLeft < 0) applyTimeUp();
}

void CountDownTimer::applyTimeUp() {
  // Objects the scene left empty are skipped; the rest still change.
  if (Object* ball = Ball.get()) ball->setActive(true);
  for (std::size_t i = 1; i < kCommonObjects.size(); ++i)
    if (Object* o = (this->*kCommonObjects[i].member).get()) o->setActive(false);
  for (std::size_t i = 0; i < member_.extras.size(); ++i)
    if (!member_.extras[i].empty())
      if (Object* o = (this->*kExtraSlots[i]).get()) o->setActive(false);
}

void CountDownTimer::describe(TypeBuilder<CountDownTimer>& b) {
  const auto& m = b.row<CountDownMember>();
  if (m.sceneSetsTime)
    b.field("timeLeft", &CountDownTimer::timeLeft);
  else
    b.state("timeLeft", &CountDownTimer::timeLeft);
  b.field("text", &CountDownTimer::text);
  for (auto [name, member] : kCommonObjects) b.field(std::string(name), member);
  for (std::size_t i = 0; i < m.extras.size(); ++i)
    if (!m.extras[i].empty()) b.field(std::string(m.extras[i]), kExtraSlots[i]);
}

}  // namespace skidpad
