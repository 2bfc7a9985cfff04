// Recording a drive frame by frame.
#include "core/replay/recorder.h"

#include "core/engine/engine.h"
#include "core/replay/body_hash.h"

namespace skidpad {

// Wraps the engine's frame call to log steps, outside input and periodic body hashes. The input
// listener holds `this`, so the destructor must detach it.
Recorder::Recorder(Engine& engine, Recording header) : engine_(engine), recording_(std::move(header)) {
  engine_.input().setFeedListener([this](const InputChange& change) {
    if (inFrame_) return;
    nlohmann::json event = inputChangeJson(change);
    event["t"] = engine_.clock().unscaledTime;
    recording_.input.push_back(std::move(event));
  });
}

Recorder::~Recorder() { engine_.input().setFeedListener(nullptr); }

void Recorder::runFrame(float dt) {
  recording_.steps.push_back(dt);
  inFrame_ = true;
  engine_.runFrame(dt);
  inFrame_ = false;
  // The remembered second starts at 0, so the first hash comes once the clock reaches 1 s.
  if (bodyHashDue(engine_.clock(), lastHashSecond_))
    recording_.hashes.emplace_back(engine_.clock().frameCount, hashBodies(engine_));
}

}  // namespace skidpad
