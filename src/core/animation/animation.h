// Animation: the legacy animation component — named states, each with its own
// time, one of them playing at a time. The animation module advances the
// playing state with the frame's game time; a state that does not loop stops
// at its end.
#pragma once

#include "core/animation/animation_clip.h"
#include "core/object/component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Animation : public Component {
 public:
  // The states, e.g. [{"name": "Button", "length": 1.0}].
  std::vector<AnimationClip> states;
  // Plays the first state when the component is enabled.
  bool playAutomatically = true;

  // Plays the state from its time (from its start if it had reached its end)
  // and stops the others. An unknown state logs an error and changes nothing.
  void play(const std::string& name);
  // Stops every state and rewinds it.
  void stop();
  bool isPlaying() const { return !playing_.empty(); }
  bool isPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }
  // Time of a state in seconds; writing it sets where the state plays from.
  // An unknown state logs an error, reads 0 and is not written.
  float stateTime(std::string_view name) const;
  void setStateTime(std::string_view name, float seconds);
  // Length of a state in seconds; 0 (and an error) for an unknown one.
  float stateLength(std::string_view name) const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Animation>& b);

 private:
  friend class AnimationModule;
  // Called by the animation module once a frame.
  void advance(float dt);
  const AnimationClip* clipOrError(std::string_view name) const;

  // Each state's time by name; absent means 0.
  std::map<std::string, float, std::less<>> times_;
  std::string playing_;
};

}  // namespace skidpad
