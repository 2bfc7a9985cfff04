// Pointer routing to the retained widgets and the frame's draw list.
#include "core/ui/ui_system.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/render/presentation_services.h"

#include <cmath>
#include <limits>

namespace skidpad {
namespace {

// Runs a frame of UI input and builds the list of shapes to draw. render hands the pointers to a
// covering overlay if there is one; otherwise it updates the hover, lets keys and game pad move
// the focus, then routes the mouse and each touch. A press ties a pointer to one widget until its
// release. Hover, focus and presses are held as Refs because handlers can make widgets go away.
// The order of elements is both the drawing order and, backwards, the order of hit tests.
bool isUnder(const Object& o, const Object& root) {
  // Starts at the object's own transform, so a widget on the scope's object itself counts as under
  // it.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

Vec3 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2, 0}; }

constexpr KeyCode kUpKeys[] = {KeyCode::UpArrow, KeyCode::JoystickButton11};
constexpr KeyCode kDownKeys[] = {KeyCode::DownArrow, KeyCode::JoystickButton12};
constexpr KeyCode kLeftKeys[] = {KeyCode::LeftArrow, KeyCode::JoystickButton13};
constexpr KeyCode kRightKeys[] = {KeyCode::RightArrow, KeyCode::JoystickButton14};
constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0};

template <std::size_t N>
bool anyDown(const Input& in, const KeyCode (&keys)[N]) {
  for (KeyCode k : keys)
    if (in.getKeyDown(k)) return true;
  return false;
}

// A stick pushed past half way this frame, as a direction of the screen.
int stickEdge(float now, float was) {
  // Fires only on the frame that crosses half way: 0.4 then 0.7 gives 1, 0.7 then 0.9 gives 0. A
  // stick held over thus moves the focus once per push.
  if (now > 0.5f && was <= 0.5f) return 1;
  if (now < -0.5f && was >= -0.5f) return -1;
  return 0;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), gui_(engine, *this), metrics_(std::make_unique<TextMetrics>()) {}

UiSystem& UiSystem::of(Engine& engine) { return presentationService<UiSystem>(engine); }

void UiSystem::setMetrics(std::unique_ptr<TextMetrics> metrics) {
  // Null brings back the built-in estimate, so drawList can rely on metrics_ being set.
  metrics_ = metrics ? std::move(metrics) : std::make_unique<TextMetrics>();
}

void UiSystem::elementDisabled(UiElement* e) {
  elements.remove(e);
  if (hovered_.get() == e) hovered_ = nullptr;
  // A widget disabled while held gets no later drag or release. The focus is not cleared here;
  // navigate replaces it once the widget is no longer a candidate.
  std::erase_if(pressed_, [&](auto& kv) { return kv.second.get() == e; });
}

UiElement* UiSystem::elementAt(Vec3 p) const {
  auto& items = elements.items();
  // Elements later in the list are drawn over earlier ones, so the backward walk meets the topmost
  // first. Those that are not interactive, such as a UiImage, let the pointer through to what lies
  // below.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->interactive() && (*it)->hitTest(p)) return *it;
  return nullptr;
}

void UiSystem::routePointer(int id, Vec3 position, bool down, bool held, bool up) {
  if (down) {
    // Found before the others hear of the press, while an open dropdown still covers its list; as
    // the hit it is not told to close.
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
  // From here on the pointer belongs to the widget it pressed, wherever it moves, so a slider
  // follows a drag off its bar. The entry is looked up afresh because pointerDown may have
  // disabled the widget and so removed it.
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return;
  UiElement* e = it->second.get();
  if (!e) {
    pressed_.erase(it);
    return;
  }
  if (held && !down) e->pointerDrag(id, position);
  if (up) {
    // Erased before the call, since a click may disable widgets and elementDisabled changes
    // pressed_ as well.
    pressed_.erase(it);
    e->pointerUp(id, position, e->hitTest(position));
  }
}

std::vector<UiElement*> UiSystem::focusCandidates() const {
  const Object* scope = nullptr;
  for (auto it = scopes.items().rbegin(); it != scopes.items().rend() && !scope; ++it) scope = &(*it)->object();
  std::vector<UiElement*> out;
  for (UiElement* e : elements.items())
    if (e->focusable() && (!scope || isUnder(e->object(), *scope))) out.push_back(e);
  return out;
}

void UiSystem::moveFocus(const std::vector<UiElement*>& candidates, Vec3 dir) {
  // Needs a focused widget to start from; navigate makes sure of one.
  Vec3 from = centre(focused_->screenRect());
  UiElement* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UiElement* e : candidates) {
    if (e == focused_.get()) continue;
    Vec3 d = centre(e->screenRect()) - from;
    float along = d.x * dir.x + d.y * dir.y;
    // Only widgets more than a pixel ahead in the wanted direction count; if there are none, the
    // focus stays.
    if (along <= 1) continue;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // The lowest score wins and sideways distance counts double: 100 ahead and 0 aside scores 100,
    // beating 60 ahead and 30 aside at 120.
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = e;
    }
  }
  if (best) focused_ = Ref<UiElement>(best);
}

void UiSystem::navigate() {
  std::vector<UiElement*> candidates = focusCandidates();
  UiElement* current = focused_.get();
  // The focus is also lost when its widget was disabled or a scope opened that does not contain
  // it.
  if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
    // Focus the widget nearest the screen's top left corner.
    focused_ = nullptr;
    float best = std::numeric_limits<float>::max();
    for (UiElement* e : candidates) {
      Rect r = e->screenRect();
      float d = std::hypot(r.x, r.y);
      if (d < best) {
        best = d;
        focused_ = Ref<UiElement>(e);
      }
    }
    if (!focused_) return;
  }
  const Input& in = engine_.input();
  // While navigation is held a first widget is still picked above, but keys and stick do nothing.
  if (navigationHeld_) return;
  // The vertical axis is negated because y grows downwards on the screen.
  Vec3 stick{in.gamepadAxis("Horizontal"), -in.gamepadAxis("Vertical"), 0};
  int sx = stickEdge(stick.x, stickWas_.x), sy = stickEdge(stick.y, stickWas_.y);
  stickWas_ = stick;
  int horizontal = (anyDown(in, kRightKeys) || sx > 0) ? 1 : (anyDown(in, kLeftKeys) || sx < 0) ? -1 : 0;
  int vertical = (anyDown(in, kDownKeys) || sy > 0) ? 1 : (anyDown(in, kUpKeys) || sy < 0) ? -1 : 0;
  if (horizontal && !focused_->adjust(horizontal)) moveFocus(candidates, {static_cast<float>(horizontal), 0, 0});
  // Tested again because adjust can call listeners, which may remove the focused widget.
  if (vertical && focused_) moveFocus(candidates, {0, static_cast<float>(vertical), 0});
  if (anyDown(in, kSubmitKeys))
    if (UiElement* e = focused_.get()) e->submit();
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
    // Only a moving pointer takes the focus: a menu that opens under a resting
    // pointer keeps its first widget focused.
    if (over && over->focusable() && mouse != pointerWas_) focused_ = Ref<UiElement>(over);
  }
  pointerWas_ = mouse;
  navigate();
  routePointer(-1, mouse, in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0));
  for (const Touch& t : in.touches()) {
    bool down = t.phase == TouchPhase::Began;
    bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    routePointer(t.id, t.position, down, !up, up);
  }
}

bool UiSystem::pointerCaptured() const {
  // Only a weak reference is kept, so the widgets get the pointer back once the overlay's owner
  // lets it go.
  std::shared_ptr<ScreenOverlay> o = overlay_.lock();
  return o && o->covering();
}

// Call only while pointerCaptured() is true, since the overlay is used straight away.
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
  if (UiElement* f = focused_.get()) {
    Rect r = f->screenRect();
    // A dark line inside a light ring, so the focus shows on light and dark buttons alike.
    auto ring = [&](float grow, Rgba c) {
      // `grow` widens the box on each side: around a 160 by 30 button, 2 gives an outline of 164
      // by 34.
      out.outlineRect({r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow}, c, grow + 3);
    };
    ring(2, Rgba{0.05f, 0.06f, 0.09f, 1});
    for (float grow : {4.0f, 5.0f, 6.0f}) ring(grow, Rgba::white());
  }
  // The order of appending sets what covers what: gui_ goes over the widgets and the focus ring,
  // and a covering overlay over everything.
  out.append(gui_.drawList());
  if (pointerCaptured()) overlay_.lock()->draw(out);
  return out;
}

}  // namespace skidpad
