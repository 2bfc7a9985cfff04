// Replayer: drives an engine through a recording, frame by frame: the same
// steps, the same input before each frame, and a check of the body hash
// wherever the recording has one. The first frame whose hash differs is kept.
#pragma once

#include "core/replay/recording.h"

#include <cstddef>
#include <optional>

namespace skidpad {

class Engine;

class Replayer {
 public:
  Replayer(Engine& engine, const Recording& recording, InputScript timeline);

  bool finished() const { return next_ >= recording_.steps.size(); }
  // Runs the next recorded frame.
  void runFrame();
  std::size_t framesRun() const { return next_; }
  std::size_t hashesChecked() const { return hashesChecked_; }
  // The frame after which the bodies first differed from the recording.
  std::optional<int64_t> divergedAt() const { return divergedAt_; }

 private:
  Engine& engine_;
  const Recording& recording_;
  InputScript timeline_;
  std::size_t next_ = 0;
  std::size_t nextHash_ = 0;
  std::size_t hashesChecked_ = 0;
  std::optional<int64_t> divergedAt_;
};

}  // namespace skidpad
