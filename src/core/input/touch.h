// Touch: one finger on the screen as a frame sees it, and the names of the
// touch phases used by input timelines.
#pragma once

#include "core/math/vec3.h"

#include <optional>
#include <string_view>

namespace skidpad {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  // Screen position in pixels from the top left corner; z is 0.
  Vec3 position;
  TouchPhase phase = TouchPhase::Began;
};

// "began", "moved", "stationary", "ended", "canceled"; nullopt for anything else.
constexpr std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
  if (name == "began") return TouchPhase::Began;
  if (name == "moved") return TouchPhase::Moved;
  if (name == "stationary") return TouchPhase::Stationary;
  if (name == "ended") return TouchPhase::Ended;
  if (name == "canceled") return TouchPhase::Canceled;
  return std::nullopt;
}

}  // namespace skidpad
