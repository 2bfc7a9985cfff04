// The countdown family: one table row per member type (start time, whether
// the scene may set it, extra objects), all one class, CountDownTimer.
#pragma once

#include "level/count_down_timer.h"

#include <array>
#include <cstddef>

namespace skidpad {

class TypeRegistry;

inline constexpr std::array<CountDownMember, 16> kCountDownMembers = {{
    {"CountDown", 100, false, {}},
    {"CountDown1", 99, false, {}},
    {"CountDown10", 99, false, {"RD", "RD2"}},
    {"CountDown11", 320, false, {"CB2"}},
    {"CountDown13", 159, false, {"PS2"}},
    {"CountDown13_N", 205, true, {}},
    {"CountDown14", 152, false, {}},
    {"CountDown15", 120, false, {}},
    {"CountDown15_N", 179, false, {}},
    {"CountDown16_NN", 216, true, {"PS1", "PS2"}},
    {"CountDown19", 256, true, {"PS1", "PS2"}},
    {"CountDown2E", 180, false, {}},
    {"CountDown4", 149, false, {}},
    {"CountDown4H", 303, false, {}},
    {"CountDown4T", 157, false, {}},
    {"CountDown9", 181, true, {"CB2", "CB3", "CB4"}},
}};

// Registers CountDownTimer under the name of every row, with that row.
void registerCountDownTypes(TypeRegistry& registry);

}  // namespace skidpad
