// CountDownTimer: a level's time limit. Each frame it takes the frame's step
// off the seconds left, shows the rounded rest as "Time Left:N" and, once the
// time is below zero, activates `Ball` and deactivates the listed objects —
// again every frame, so the time-up state holds. The sixteen CountDown…
// types share this implementation; count_down_members.h tells them apart.
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/ui/ui_text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skidpad {

// What sets one member of the countdown family apart from the others.
struct CountDownMember {
  std::string_view name;
  // Seconds left at start.
  float startTime;
  // Whether the scene may give another start value.
  bool sceneSetsTime;
  // Names of the extra objects deactivated after `PS`, in order; empty entries are unused.
  std::array<std::string_view, 3> extras;
};

class CountDownTimer : public Component {
 public:
  float timeLeft;
  Ref<UiText> text;
  Ref<Object> Ball;
  Ref<Object> BallS;
  Ref<Object> RI;
  Ref<Object> BR;
  Ref<Object> HD;
  Ref<Object> LF;
  Ref<Object> RH;
  Ref<Object> CT;
  Ref<Object> CM;
  Ref<Object> RT;
  Ref<Object> CamB;
  Ref<Object> CamM;
  Ref<Object> CB;
  Ref<Object> PS;

  void onFrame() override;

  // The text shown for `seconds` left: "Time Left:" and the number rounded
  // half to even, with no fractional part ("Time Left:99", "Time Left:-2").
  static std::string timeText(float seconds);

  explicit CountDownTimer(const CountDownMember& member) : timeLeft(member.startTime), member_(member) {}

  // Lists the fields of a member in declaration order: `timeLeft` (a scene
  // setting only where the member allows it), `text`, the objects up to `PS`,
  // then the member's extra objects under their own names.
  static void describe(TypeBuilder<CountDownTimer>& b);

 private:
  struct NamedObject {
    std::string_view name;
    Ref<Object> CountDownTimer::*member;
  };
  // The objects every member has, in declaration order (`Ball` first).
  static constexpr std::array<NamedObject, 14> kCommonObjects = {{
      {"Ball", &CountDownTimer::Ball},
      {"BallS", &CountDownTimer::BallS},
      {"RI", &CountDownTimer::RI},
      {"BR", &CountDownTimer::BR},
      {"HD", &CountDownTimer::HD},
      {"LF", &CountDownTimer::LF},
      {"RH", &CountDownTimer::RH},
      {"CT", &CountDownTimer::CT},
      {"CM", &CountDownTimer::CM},
      {"RT", &CountDownTimer::RT},
      {"CamB", &CountDownTimer::CamB},
      {"CamM", &CountDownTimer::CamM},
      {"CB", &CountDownTimer::CB},
      {"PS", &CountDownTimer::PS},
  }};
  void applyTimeUp();

  const CountDownMember& member_;
  // The member's extra objects, named by its table entry.
  Ref<Object> extra0_;
  Ref<Object> extra1_;
  Ref<Object> extra2_;
  static constexpr std::array<Ref<Object> CountDownTimer::*, 3> kExtraSlots = {
      &CountDownTimer::extra0_, &CountDownTimer::extra1_, &CountDownTimer::extra2_};
};

}  // namespace skidpad
