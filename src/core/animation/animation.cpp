// Legacy animation: per-state times and the one playing state.
#include "core/animation/animation.h"

#include "core/animation/animation_module.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/registry/type_registry.h"

#include <algorithm>

namespace skidpad {

// Keeps a time per named state and the name of the one playing. Enabling registers the component
// with the animation module, whose calls to advance move the playing state on. The two are
// separate: a state that runs out is no longer playing but keeps its end time until it is rewound.
void Animation::describe(TypeBuilder<Animation>& b) {
  b.field("states", &Animation::states)
      .field("playAutomatically", &Animation::playAutomatically)
      .state("playing", &Animation::playing_)
      .operation("play", &Animation::play)
      .operation("stop", &Animation::stop);
}

const AnimationClip* Animation::clipOrError(std::string_view name) const {
  const AnimationClip* clip = findClip(states, name);
  if (!clip)
    Log::error("Animation on \"" + object().path() + "\": no state named \"" + std::string(name) + "\"");
  return clip;
}

void Animation::play(const std::string& name) {
  const AnimationClip* clip = clipOrError(name);
  if (!clip) return;
  for (auto& [other, time] : times_)
    if (other != name) time = 0;
  float& time = times_[name];
  // Without this rewind a finished state would end again at the next advance.
  if (clip->ended(time)) time = 0;
  playing_ = name;
}

void Animation::stop() {
  times_.clear();
  playing_.clear();
}

float Animation::stateTime(std::string_view name) const {
  if (!clipOrError(name)) return 0;
  auto it = times_.find(name);
  return it == times_.end() ? 0 : it->second;
}

void Animation::setStateTime(std::string_view name, float seconds) {
  if (!clipOrError(name)) return;
  // Negative times become 0, but there is no upper limit here: 5 set on a non-looping state of
  // length 1 is cut to 1 by the next advance.
  times_[std::string(name)] = std::max(0.0f, seconds);
}

float Animation::stateLength(std::string_view name) const {
  const AnimationClip* clip = clipOrError(name);
  return clip ? clip->length : 0;
}

void Animation::advance(float dt) {
  // Uses findClip rather than clipOrError, because having no playing state is normal here and must
  // not log an error.
  const AnimationClip* clip = findClip(states, playing_);
  if (!clip) {
    playing_.clear();
    return;
  }
  float& time = times_[playing_];
  time = clip->advance(time, dt);
  if (clip->ended(time)) playing_.clear();
}

void Animation::onEnable() {
  if (auto* m = engine().module<AnimationModule>()) m->track(*this);
  if (playAutomatically && !states.empty()) play(states.front().name);
}

void Animation::onDisable() {
  if (auto* m = engine().module<AnimationModule>()) m->untrack(*this);
}

}  // namespace skidpad
