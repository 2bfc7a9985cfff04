// Ref<T>: a reference to a scene object or component that reads as empty once
// its target is destroyed, so a component never calls into a destroyed one.
#pragma once

#include <cstdint>
#include <utility>

namespace skidpad {

// Shared liveness record of one object or component. Single-threaded: the
// engine runs every component on its main thread.
struct LifeToken {
  bool alive = true;
  uint32_t refs = 1;

  static LifeToken* make() { return new LifeToken(); }
  void retain() { ++refs; }
  void release() {
    if (--refs == 0) delete this;
  }
};

// Owner side of a LifeToken: marks it dead when the owner goes away. The
// owner keeps its own copy of the flag, so its checks read no token.
class Lifetime {
 public:
  Lifetime() : token_(LifeToken::make()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() {
    token_->alive = false;
    token_->release();
  }
  LifeToken* token() const { return token_; }
  bool alive() const { return alive_; }
  void markDead() {
    alive_ = false;
    token_->alive = false;
  }

 private:
  LifeToken* token_;
  bool alive_ = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes the liveness token from the target's lifetime (its object's for a transform).
  Ref(T* target, LifeToken* token) : ptr_(target), token_(token) {
    if (token_) token_->retain();
  }
  Ref(T* target) : Ref(target, target ? lifeTokenOf(*target) : nullptr) {}
  Ref(const Ref& o) : Ref(o.ptr_, o.token_) {}
  Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), token_(std::exchange(o.token_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.rawUnchecked(), o.token()) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(ptr_, o.ptr_);
    std::swap(token_, o.token_);
    return *this;
  }
  ~Ref() {
    if (token_) token_->release();
  }

  // The target, or nullptr when none was set or it has been destroyed.
  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  T* rawUnchecked() const { return ptr_; }
  LifeToken* token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace skidpad
