// Replaying a recording frame by frame.
#include "core/replay/replayer.h"

#include "core/assert.h"
#include "core/engine/engine.h"
#include "core/replay/body_hash.h"

namespace skidpad {

// Steps an engine through a recording, feeding it the timeline's input up to the clock's unscaled
// time before each frame; engine and recording are held by reference and must outlive the
// replayer.
Replayer::Replayer(Engine& engine, const Recording& recording, InputScript timeline)
    : engine_(engine), recording_(recording), timeline_(std::move(timeline)) {}

void Replayer::runFrame() {
  SKIDPAD_ASSERT(!finished(), "the recording has no more frames");
  timeline_.applyUntil(engine_.clock().unscaledTime, engine_.input());
  engine_.runFrame(recording_.steps[next_++]);
  const int64_t frame = engine_.clock().frameCount;
  while (nextHash_ < recording_.hashes.size() && recording_.hashes[nextHash_].first <= frame) {
    const auto& [at, expected] = recording_.hashes[nextHash_++];
    // An entry for a frame already passed is used up without being compared or counted.
    if (at != frame) continue;
    ++hashesChecked_;
    if (!divergedAt_ && hashBodies(engine_) != expected) divergedAt_ = frame;
  }
}

}  // namespace skidpad
