// Per-frame state of anything that is held or not: keys, input buttons,
// virtual buttons. Backends feed it at any time; each frame latches it once.
#pragma once

namespace skidpad {

// Held, pressed-this-frame and released-this-frame of a state given once a frame.
class ButtonEdges {
 public:
  // Takes this frame's held state.
  void update(bool held) {
    wasHeld_ = held_;
    held_ = held;
  }
  bool held() const { return held_; }
  bool pressed() const { return held_ && !wasHeld_; }
  bool released() const { return !held_ && wasHeld_; }

 private:
  bool held_ = false;
  bool wasHeld_ = false;
};

// A button fed between frames. A press that is let go again before the next
// frame still reads as held for one frame, so a short tap is never lost.
class LatchedButton {
 public:
  void set(bool down) {
    if (down && !fed_) tapped_ = true;
    fed_ = down;
  }
  // Starts a frame: the fed state (or a tap since the last frame) becomes current.
  void latch() {
    edges_.update(fed_ || tapped_);
    tapped_ = false;
  }
  bool held() const { return edges_.held(); }
  bool pressed() const { return edges_.pressed(); }
  bool released() const { return edges_.released(); }

 private:
  bool fed_ = false;
  bool tapped_ = false;
  ButtonEdges edges_;
};

}  // namespace skidpad
