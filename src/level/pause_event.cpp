// PauseEvent: copy-on-write handler list swapped in atomically.
#include "level/pause_event.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace skidpad {

// Keeps the handlers in an immutable list behind a shared pointer: add and remove hand replace a
// change, which it applies to a private copy and then swaps in, so handlerCount reads one complete
// list.
template <class Change>
void PauseEvent::replace(Change&& change) {
  std::shared_ptr<const List> seen = std::atomic_load(&list_);
  for (;;) {
    auto next = std::make_shared<List>(*seen);
    change(*next);
    // A failed swap loads the current list into `seen`, so the next pass copies that one.
    if (std::atomic_compare_exchange_weak(&list_, &seen, std::shared_ptr<const List>(std::move(next)))) return;
  }
}

PauseEvent::HandlerId PauseEvent::add(PauseAction action) {
  HandlerId id = 0;
  replace([&](List& list) {
    id = list.nextId++;
    // Copied, not moved, since a retry runs this lambda again and needs the action intact.
    list.entries.push_back({id, action});
  });
  return id;
}

void PauseEvent::remove(HandlerId id) {
  replace([id](List& list) { std::erase_if(list.entries, [id](const Entry& e) { return e.id == id; }); });
}

std::size_t PauseEvent::handlerCount() const { return std::atomic_load(&list_)->entries.size(); }

void FieldCodec<PauseEvent>::load(PauseEvent&, const nlohmann::json&, ReferenceResolver&) {
  throw FieldError("pause handlers cannot be set by a scene");
}

nlohmann::json FieldCodec<PauseEvent>::read(const PauseEvent& v) { return v.handlerCount(); }

}  // namespace skidpad
