// Scheduler: due entries run in order of due time, then of scheduling; each
// entry runs at most once per call, so a zero wait means the next frame.
#include "core/time/scheduler.h"

#include "core/object/component.h"
#include "core/object/object.h"

#include <algorithm>

namespace skidpad {
namespace {

bool live(const Ref<Component>& owner) { return owner && owner->object().activeInHierarchy(); }

}  // namespace

void Scheduler::add(Component& owner, double now, float delay, float interval, std::function<void()> action) {
  timers_.push_back({Ref<Component>(&owner), now + std::max(0.0f, delay), interval, std::move(action)});
}

void Scheduler::start(Component& owner, double now, Sequence sequence) {
  if (sequence.done()) return;
  float wait = sequence.resume();
  if (sequence.done()) return;
  sequences_.push_back({Ref<Component>(&owner), now + std::max(0.0f, wait), std::move(sequence)});
}

void Scheduler::cancel(const Component& owner) {
  // Entries are only marked here: cancel may be called from inside a running
  // action or sequence, which must not be freed under its own feet.
  for (auto& t : timers_)
    if (t.owner.rawUnchecked() == &owner) t.cancelled = true;
  for (auto& r : sequences_)
    if (r.owner.rawUnchecked() == &owner) r.cancelled = true;
}

void Scheduler::run(double now) {
  // Timers: pick the due ones first, as actions may schedule more.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < timers_.size(); ++i)
    if (timers_[i].due <= now && !timers_[i].cancelled) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) { return timers_[a].due < timers_[b].due; });
  for (std::size_t i : due) {
    Timer& t = timers_[i];
    if (t.cancelled) continue;
    if (!live(t.owner)) {
      t.cancelled = true;
      continue;
    }
    auto action = t.action;
    if (t.interval > 0)
      t.due += t.interval;
    else
      t.cancelled = true;
    action();
  }

  // Sequences: resume each due one once. The routine runs from a local, so
  // sequences it starts may grow the list meanwhile.
  std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (sequences_[i].cancelled) continue;
    if (!live(sequences_[i].owner)) {
      sequences_[i].cancelled = true;
      continue;
    }
    if (sequences_[i].due > now) continue;
    Sequence sequence = std::move(sequences_[i].sequence);
    float wait = sequence.resume();
    sequences_[i].sequence = std::move(sequence);
    sequences_[i].due = now + std::max(0.0f, wait);
    if (sequences_[i].sequence.done()) sequences_[i].cancelled = true;
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
  std::erase_if(sequences_, [](const Running& r) { return r.cancelled; });
}

std::size_t Scheduler::pending() const {
  std::size_t n = 0;
  for (auto& t : timers_) n += t.cancelled ? 0 : 1;
  for (auto& r : sequences_) n += r.cancelled ? 0 : 1;
  return n;
}

void Scheduler::clear() {
  timers_.clear();
  sequences_.clear();
}

}  // namespace skidpad
