// PauseEvent: a class-wide list of pause handlers that other components may
// add to and remove from. The list is replaced as a whole on each change,
// with a compare-and-swap retried until no other change came in between, so
// adding and removing are safe from any thread.
#pragma once

#include "core/registry/field_codec_fwd.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace skidpad {

// A pause handler, told whether the game is now paused.
using PauseAction = std::function<void(bool paused)>;

class PauseEvent {
 public:
  // Identifies an added handler for its removal.
  using HandlerId = uint64_t;

  HandlerId add(PauseAction action);
  // Removes the handler; an unknown id changes nothing.
  void remove(HandlerId id);
  std::size_t handlerCount() const;

 private:
  struct Entry {
    HandlerId id;
    PauseAction action;
  };
  // The handlers and the id the next one gets, swapped in together.
  struct List {
    std::vector<Entry> entries;
    HandlerId nextId = 1;
  };

  // Replaces the list by `change` applied to a copy of it.
  template <class Change>
  void replace(Change&& change);

  // Read and swapped only through the std::atomic_* functions for shared_ptr
  // (clang 14's library has no std::atomic<std::shared_ptr>).
  std::shared_ptr<const List> list_{std::make_shared<const List>()};
};

// Run reports show a pause event as its number of handlers.
template <>
struct FieldCodec<PauseEvent> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a list of pause handlers"; }
  static void load(PauseEvent&, const nlohmann::json&, ReferenceResolver&);
  static nlohmann::json read(const PauseEvent& v);
};

}  // namespace skidpad
