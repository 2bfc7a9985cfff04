// AdEvent<Args>: one event of an advert object, with handlers attached by
// target and member function, so the same pair detaches them again. A pair is
// attached at most once; detaching a pair that is not attached does nothing.
// A handler whose target is a component is skipped once that component has
// been destroyed, even if it forgot to detach.
#pragma once

#include "core/object/component.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace skidpad {

class AdObject;

// Arguments of the events that carry none.
struct AdArgs {};
// Arguments of the failed-to-load event.
struct AdFailedToLoadArgs {
  std::string message;
};

template <class Args>
class AdEvent {
 public:
  template <class T>
  using Method = void (T::*)(AdObject& sender, const Args& args);

  template <class T>
  void attach(T& target, Method<T> method) {
    Key key = keyOf(target, method);
    for (const Handler& h : handlers_)
      if (h.key == key) return;
    Handler h{key, [&target, method](AdObject& s, const Args& a) { (target.*method)(s, a); }, {}};
    if constexpr (std::is_base_of_v<Component, T>) h.owner = Ref<Component>(&target);
    handlers_.push_back(std::move(h));
  }
  template <class T>
  void detach(T& target, Method<T> method) {
    Key key = keyOf(target, method);
    std::erase_if(handlers_, [&](const Handler& h) { return h.key == key; });
  }

  // Calls the handlers attached when the event is raised, in the order attached.
  void raise(AdObject& sender, const Args& args) {
    std::erase_if(handlers_, [](const Handler& h) { return h.owner.token() && !h.owner; });
    std::vector<Handler> now = handlers_;  // a handler may attach or detach others
    for (const Handler& h : now)
      if (!h.owner.token() || h.owner) h.call(sender, args);
  }
  // Handlers attached to live targets.
  std::size_t handlerCount() const {
    std::size_t n = 0;
    for (const Handler& h : handlers_) n += !h.owner.token() || h.owner;
    return n;
  }

 private:
  struct Key {
    const void* target = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;
  };
  struct Handler {
    Key key;
    std::function<void(AdObject&, const Args&)> call;
    Ref<Component> owner;
  };

  template <class T>
  static Key keyOf(T& target, Method<T> method) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key k{&target, std::type_index(typeid(T)), {}};
    std::memcpy(k.method.data(), &method, sizeof(method));
    return k;
  }

  std::vector<Handler> handlers_;
};

}  // namespace skidpad
