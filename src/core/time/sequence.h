// Sequence: a component's timed routine written as a C++20 coroutine. It waits
// seconds of game time with `co_await waitSeconds(s)` and is dropped, without
// acting further, when its component's object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace skidpad {

class Sequence {
 public:
  struct promise_type {
    // Seconds of game time asked for by the last wait; read by the runner.
    float pendingWait = 0;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its next wait; returns the seconds it asked to wait.
  float resume() {
    handle_.promise().pendingWait = 0;
    handle_.resume();
    return handle_.promise().pendingWait;
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable that suspends a sequence for `seconds` of game time (0: until the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().pendingWait = seconds; }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }

}  // namespace skidpad
