// Pointer routing to the retained widgets and the frame's draw list.
#include "core/ui/ui_system.h"

#include "core/engine/engine.h"
#include "core/render/presentation_services.h"

namespace skidpad {

UiSystem::UiSystem(Engine& engine) : engine_(engine), gui_(engine, *this), metrics_(std::make_unique<TextMetrics>()) {}

UiSystem& UiSystem::of(Engine& engine) { return presentationService<UiSystem>(engine); }

void UiSystem::setMetrics(std::unique_ptr<TextMetrics> metrics) {
  metrics_ = metrics ? std::move(metrics) : std::make_unique<TextMetrics>();
}

void UiSystem::elementDisabled(UiElement* e) {
  elements.remove(e);
  if (hovered_.get() == e) hovered_ = nullptr;
  std::erase_if(pressed_, [&](auto& kv) { return kv.second.get() == e; });
}

UiElement* UiSystem::elementAt(Vec3 p) const {
  auto& items = elements.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->interactive() && (*it)->hitTest(p)) return *it;
  return nullptr;
}

void UiSystem::routePointer(int id, Vec3 position, bool down, bool held, bool up) {
  if (down) {
    UiElement* hit = elementAt(position);
    // Copy: a handler may enable or disable widgets.
    auto items = elements.items();
    for (UiElement* e : items)
      if (e != hit) e->pointerDownElsewhere();
    if (hit) {
      pressed_[id] = Ref<UiElement>(hit);
      hit->pointerDown(id, position);
    }
  }
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return;
  UiElement* e = it->second.get();
  if (!e) {
    pressed_.erase(it);
    return;
  }
  if (held && !down) e->pointerDrag(id, position);
  if (up) {
    pressed_.erase(it);
    e->pointerUp(id, position, e->hitTest(position));
  }
}

void UiSystem::render() {
  const Input& in = engine_.input();
  Vec3 mouse = in.pointerPosition();
  if (pointerCaptured()) {
    routeToOverlay();
    return;
  }
  UiElement* over = elementAt(mouse);
  if (over != hovered_.get()) {
    if (UiElement* old = hovered_.get()) old->pointerExit();
    hovered_ = Ref<UiElement>(over);
    if (over) over->pointerEnter();
  }
  routePointer(-1, mouse, in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0));
  for (const Touch& t : in.touches()) {
    bool down = t.phase == TouchPhase::Began;
    bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    routePointer(t.id, t.position, down, !up, up);
  }
}

bool UiSystem::pointerCaptured() const {
  std::shared_ptr<ScreenOverlay> o = overlay_.lock();
  return o && o->covering();
}

void UiSystem::routeToOverlay() {
  std::shared_ptr<ScreenOverlay> overlay = overlay_.lock();
  // Presses that began on a widget end there without a click.
  if (UiElement* old = hovered_.get()) old->pointerExit();
  hovered_ = nullptr;
  pressed_.clear();
  const Input& in = engine_.input();
  overlay->pointer(in.pointerPosition(), in.getMouseButtonDown(0), in.getMouseButtonUp(0));
  for (const Touch& t : in.touches())
    overlay->pointer(t.position, t.phase == TouchPhase::Began,
                      t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
}

UiDrawList UiSystem::drawList() const {
  UiDrawList out;
  for (UiElement* e : elements.items()) e->draw(out, *metrics_);
  out.append(gui_.drawList());
  if (pointerCaptured()) overlay_.lock()->draw(out);
  return out;
}

}  // namespace skidpad
