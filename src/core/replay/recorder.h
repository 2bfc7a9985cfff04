// Recorder: records a drive while it runs. It hears the input fed to the
// engine between frames (not what components feed during a frame, which a
// replay makes again by itself), keeps each frame's step and hashes the
// bodies once a second.
#pragma once

#include "core/replay/recording.h"

namespace skidpad {

class Engine;

class Recorder {
 public:
  // Starts listening; `header` names the build, scene and start options.
  Recorder(Engine& engine, Recording header);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Runs one engine frame of `dt` seconds and records it.
  void runFrame(float dt);
  const Recording& recording() const { return recording_; }

 private:
  Engine& engine_;
  Recording recording_;
  bool inFrame_ = false;
  int64_t lastHashSecond_ = 0;
};

}  // namespace skidpad
