// UiEvent: an event of a UI widget (a click, a new value). Scene files bind it
// to public operations of components, {"object": path, "component": type,
// "operation": name, "arg": optional}; code adds listeners. Invoking calls the
// bindings in order, then the listeners.
#pragma once

#include "core/object/object.h"
#include "core/object/ref.h"
#include "core/registry/type_info.h"

#include <functional>
#include <string>
#include <vector>

namespace skidpad {

// One scene binding of an event to a component's public operation.
struct UiEventBinding {
  Ref<Object> object;
  std::string component;
  std::string operation;
  // The argument the scene gives; without one, operations that take an
  // argument get the event's value (a dropdown's new index, a slider's value).
  OperationArg arg;
  bool hasArg = false;

  // Calls the operation; logs an error when its component is gone.
  void invoke(const OperationArg& eventValue) const;
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::vector<UiEventBinding> bindings;

  void addListener(Listener l) { listeners_.push_back(std::move(l)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    OperationArg value = toArg(args...);
    for (auto& b : bindings) b.invoke(value);
    // Listeners may add listeners; call the ones present now.
    auto now = listeners_;
    for (auto& l : now) l(args...);
  }

 private:
  static OperationArg toArg() { return std::monostate{}; }
  template <class A>
  static OperationArg toArg(A a) {
    if constexpr (std::is_same_v<A, bool>)
      return a;
    else if constexpr (std::is_arithmetic_v<A>)
      return static_cast<float>(a);
    else
      return std::string(a);
  }

  std::vector<Listener> listeners_;
};

}  // namespace skidpad
