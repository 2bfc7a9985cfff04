// Engine: the frame loop and the life of objects and components.
#include "core/engine/engine.h"

#include "core/assert.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/prefs/memory_storage.h"
#include "core/prefs/preference_store.h"
#include "core/random.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace skidpad {
namespace {

// Enough fixed steps for the longest frame step at the usual time scales; a
// frame step beyond what they cover is cut, so game time never runs ahead of
// physics.
constexpr int kMaxPhysicsStepsPerFrame = 64;

// Turns a one-bit hook mask into its index in hookLists_: a mask of 4 gives 2. Exactly one bit
// must be set, since a zero mask would give 32, far past the eight lists.
int hookIndex(uint32_t hook) { return std::countr_zero(hook); }

// Stamps this thread's log lines with one engine's frame number for a scope.
class LogFrameScope {
 public:
  // Takes the counter by reference and registers its address, so the count may still go up after
  // the scope has begun. The counter must outlive the scope.
  explicit LogFrameScope(const int64_t& frame) : previous_(Log::setFrameCounter(&frame)) {}
  ~LogFrameScope() { Log::setFrameCounter(previous_); }
  LogFrameScope(const LogFrameScope&) = delete;
  LogFrameScope& operator=(const LogFrameScope&) = delete;

 private:
  const int64_t* previous_;
};

}  // namespace

// scenes_ is built from *this before the members declared after it, such as modules_ and the hook
// lists, exist. The SceneManager constructor must therefore not call anything on the engine that
// touches them.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(std::make_unique<Random>(config_.seed)),
      prefs_(std::make_unique<PreferenceStore>(config_.prefsStorage ? config_.prefsStorage
                                                                     : std::make_shared<MemoryStorage>())),
      types_(std::make_unique<TypeRegistry>()),
      scenes_(std::make_unique<SceneManager>(*this, config_.assetsDir)) {
  Log::setFrameCounter(&clock_.frameCount);
}

Engine::~Engine() {
  // The order matters: scenes are torn down while the scheduler and the modules still exist, and
  // the cache of raw module pointers is emptied before the modules it points to are freed.
  scenes_.reset();
  scheduler_.clear();
  moduleCache_.clear();
  modules_.clear();
  // Another engine may have registered its own counter since, so the pointer is cleared only if it
  // still points into this engine's clock, which is about to go away.
  if (Log::frameCounter() == &clock_.frameCount) Log::setFrameCounter(nullptr);
}

void Engine::addModule(std::unique_ptr<EngineModule> module) { modules_.push_back(std::move(module)); }

std::size_t Engine::nextModuleSlot() {
  // One counter serves all engines, so a module type has the same slot in each of them, while the
  // pointer found there is kept per engine. It is atomic because types may be first asked for on
  // different threads.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::forEachModule(const std::function<void(EngineModule&)>& fn) {
  // By index: a module may be added on first use while others are being called.
  for (std::size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i]);
}

// ---------------------------------------------------------------- frame loop

template <class Fn>
void Engine::forEachWithHook(uint32_t hook, Fn&& fn) {
  auto& list = hookLists_[hookIndex(hook)];
  // Components added during the loop wait for the next frame.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Read by index on each pass, because a hook that attaches a component can make the vector
    // reallocate. Destroyed components keep their entries until compactHookLists, so positions do
    // not shift during the loop.
    Component* c = list[i];
    // The state is tested right before each call, so a component that an earlier hook disabled or
    // deactivated is already skipped in this pass.
    if (c->started_ && c->enabled_ && c->lifetime_.alive() && c->object_->activeInHierarchy_) fn(*c);
  }
}

void Engine::runFrame(float unscaledDt) {
  SKIDPAD_ASSERT(unscaledDt >= 0, "a frame cannot last a negative time");
  LogFrameScope logFrames(clock_.frameCount);
  ++clock_.frameCount;
  input_.beginFrame(unscaledDt);
  clock_.unscaledDeltaTime = unscaledDt;
  clock_.unscaledTime += unscaledDt;
  // The cap applies to real time, before scaling: with a maximum of 0.1, a 0.5 s frame at time
  // scale 2 advances the game by 0.2 s.
  float frameStep = std::min(unscaledDt, clock_.maximumDeltaTime) * clock_.timeScale;
  // With a fixed step of 0.02 s the limit is 64 * 0.02 = 1.28 s. A fixed step of zero turns
  // physics off, and then nothing is cut here.
  if (clock_.fixedDeltaTime > 0) frameStep = std::min(frameStep, kMaxPhysicsStepsPerFrame * clock_.fixedDeltaTime);
  clock_.deltaTime = frameStep;
  clock_.time += frameStep;

  // Before the first frame: components that became live since the last frame.
  std::vector<Ref<Component>> starting;
  // The list is swapped out first, so components enabled by the hooks below queue for the next
  // frame and do not disturb this loop.
  starting.swap(unstarted_);
  for (auto& ref : starting) {
    Component* c = ref.get();
    // A component that cannot start yet is queued again. Turning one off and on before its start
    // queues it twice; the started_ test drops the second entry.
    if (!c || c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) {
      if (c && !c->started_) unstarted_.push_back(ref);
      continue;
    }
    // Set before the hook runs, so being disabled and enabled again inside it does not queue the
    // component a second time.
    c->started_ = true;
    if (c->hooks_ & kHookBeforeFirstFrame) c->beforeFirstFrame();
  }

  // Fixed physics steps on scaled time.
  physicsAccumulator_ += frameStep;
  const double fixed = clock_.fixedDeltaTime;
  int steps = 0;
  if (fixed > 0) {
    // The small tolerance lets a remainder that rounding left just short of a step count as a
    // whole one. With a step of 0.02 and 0.045 accumulated, two steps run and 0.005 stays for the
    // next frame.
    while (physicsAccumulator_ + 1e-9 >= fixed && steps < kMaxPhysicsStepsPerFrame) {
      physicsAccumulator_ -= fixed;
      ++steps;
      clock_.inPhysicsStep = true;
      // Hooks that read deltaTime during a physics step get the fixed step; the frame's own value
      // is put back after the loop.
      clock_.deltaTime = clock_.fixedDeltaTime;
      forEachWithHook(kHookPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
      forEachModule([&](EngineModule& m) { m.physicsStep(clock_.fixedDeltaTime); });
      clock_.inPhysicsStep = false;
    }
    // After hitting the step limit, at most one step of backlog is carried over, so a slow frame
    // does not burden the ones that follow.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, fixed);
    // The share of a step left over: 0.005 of 0.02 gives 0.25. The clamp also covers the slightly
    // negative remainder that the tolerance can leave.
    clock_.physicsBlend = static_cast<float>(std::clamp(physicsAccumulator_ / fixed, 0.0, 1.0));
  }
  clock_.deltaTime = frameStep;

  forEachWithHook(kHookFrame, [](Component& c) { c.onFrame(); });
  scheduler_.run(clock_.time);
  // This only queues objects whose delay has run out. They still get this frame's later hooks and
  // are taken down in flushDestroys.
  runDelayedDestroys();

  forEachWithHook(kHookIkPass, [](Component& c) { c.onIkPass(0); });
  forEachModule([](EngineModule& m) { m.ikPass(); });

  forEachWithHook(kHookAfterFrame, [](Component& c) { c.afterFrame(); });
  forEachModule([&](EngineModule& m) { m.advance(clock_.deltaTime); });
  forEachWithHook(kHookGui, [](Component& c) { c.onGui(); });
  forEachModule([](EngineModule& m) { m.render(); });

  // Destroys run before a scene change, while the scenes that own the queued objects are still
  // open.
  flushDestroys();
  scenes_->applyPending();
  forEachModule([](EngineModule& m) { m.endFrame(); });
  // Uses unscaled time, so a time scale of zero does not hold back the writing of preferences.
  prefs_->flushIfDue(clock_.unscaledTime);
}

// ------------------------------------------------------- objects and hooks

Object& Engine::createObject(std::string name, Transform* parent) {
  Scene* scene = scenes_->activeScene();
  SKIDPAD_ASSERT(scene, "createObject needs an active scene");
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  if (parent) {
    o.transform().setParent(parent, false);
    // awaken does not run for this object, so its live state is copied from the parent here.
    // Components attached later get their hooks through componentAttached.
    o.activeInHierarchy_ = parent->object().activeInHierarchy_;
  }
  scene->adopt(std::move(owned));
  return o;
}

void Engine::componentAttached(Component& c) {
  // Clearing the lowest set bit on each pass visits each hook once: a mask of 5 enters lists 0 and
  // 2.
  for (uint32_t bits = c.hooks_; bits; bits &= bits - 1) hookLists_[std::countr_zero(bits)].push_back(&c);
  Object& o = *c.object_;
  // On an inactive object the component is only listed; objectActivationChanged creates it when
  // the object first becomes live.
  if (!o.activeInHierarchy_) return;
  c.created_ = true;
  c.onCreate();
  // onCreate may have disabled or destroyed the component or deactivated its object, so all three
  // are tested again.
  if (c.enabled_ && c.alive() && o.activeInHierarchy_) enableComponent(c);
}

// Must run once per tree, since it adds to the hook lists without looking for duplicates. Live
// states and lists are completed for the whole tree before the first hook runs, so a hook sees its
// descendants in their final state.
void Engine::awaken(Object& root) {
  // Creation and enable hooks, object by object in tree order; none of them
  // reaches a before-the-first-frame hook before the next frame starts.
  std::vector<Object*> order;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    auto& ch = o->transform().children();
    // Children are pushed in reverse so that they pop in sibling order, with each parent ahead of
    // its descendants.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
  }
  for (Object* o : order) {
    Transform* p = o->transform().parent();
    // Relies on that order: the parent's state has to be settled before its children read it.
    o->activeInHierarchy_ = o->activeSelf_ && !o->destroying_ && (!p || p->object().activeInHierarchy_);
    for (auto& c : o->components_)
      for (uint32_t bits = c->hooks_; bits; bits &= bits - 1) hookLists_[std::countr_zero(bits)].push_back(c.get());
  }
  for (Object* o : order) {
    if (!o->activeInHierarchy_ || !o->alive()) continue;
    // onCreate may attach more components to this object, so the size is read anew each time.
    // Those were already created by componentAttached, and created_ keeps them from being created
    // twice.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_ || !c.alive()) continue;
      c.created_ = true;
      c.onCreate();
      if (c.enabled_ && c.alive() && o->activeInHierarchy_) enableComponent(c);
    }
  }
}

void Engine::enableComponent(Component& c) {
  // enabledCalled_ pairs the hooks: onEnable runs once until disableComponent has run, however
  // many paths lead here.
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.onEnable();
  if (!c.started_) unstarted_.push_back(Ref<Component>(&c));
}

void Engine::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void Engine::componentEnabledChanged(Component& c) {
  // Before creation only the enabled_ flag changes; the code that creates the component reads it
  // afterwards.
  if (!c.created_) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

void Engine::objectReparented(Object& o) {
  forEachModule([&](EngineModule& m) { m.objectReparented(o); });
}

void Engine::objectActivationChanged(Object& o, bool live) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.alive()) continue;
    if (live) {
      if (!c.created_) {
        c.created_ = true;
        c.onCreate();
      }
      if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
    } else {
      disableComponent(c);
      // Losing its live state also cancels the component's scheduled work, which disableComponent
      // alone does not do.
      scheduler_.cancel(c);
    }
  }
}

void Engine::destroy(Object& object, float delay) {
  if (!object.alive()) return;
  if (delay > 0) {
    // Due on scaled game time: a delay of 2 asked for at time 10 falls due at 12, and the wait
    // stands still while time does.
    delayedDestroys_.push_back({Ref<Object>(&object), clock_.time + delay});
    return;
  }
  pendingObjectDestroys_.push_back(Ref<Object>(&object));
}

void Engine::destroy(Component& component) {
  if (component.alive()) pendingComponentDestroys_.push_back(Ref<Component>(&component));
}

void Engine::runDelayedDestroys() {
  for (auto& d : delayedDestroys_)
    if (d.due <= clock_.time && d.object) pendingObjectDestroys_.push_back(d.object);
  // Applies the same due test as the loop above, so each queued entry is dropped, along with those
  // whose object has died meanwhile.
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return !d.object || d.due <= clock_.time; });
}

void Engine::destroyNow(Object& object) {
  // Runs the hooks and marks the tree dead, but frees nothing. The guard makes repeated requests
  // for one object harmless.
  if (!object.alive() || object.destroying_) return;
  // Children go first, so a parent's destroy hooks can still see nothing half-gone above them.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* c : children) destroyNow(c->object());
  // Remembered because the flag is cleared before the hooks run, and only components of a live
  // object are disabled here.
  bool wasLive = object.activeInHierarchy_;
  object.destroying_ = true;
  object.activeInHierarchy_ = false;
  for (auto& c : object.components_) {
    if (!c->alive()) continue;
    if (wasLive) disableComponent(*c);
    scheduler_.cancel(*c);
    if (c->created_) c->onDestroy();
    c->lifetime_.markDead();
  }
  object.lifetime_.markDead();
  destroyedObjects_.push_back(&object);
  // Unlinks the object so that a surviving parent keeps no pointer to memory its scene will free.
  // This is also why the loop over the children above works on a copy.
  if (Transform* p = object.transform().parent()) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
    object.transform().parent_ = nullptr;
  }
  listsDirty_ = true;
}

void Engine::flushDestroys() {
  // Destroy hooks may ask for further destroys, so this repeats until both queues stay empty. Each
  // queue is moved out first, letting hooks add to it during the loop.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& ref : objects)
      if (Object* o = ref.get()) destroyNow(*o);
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->object_->activeInHierarchy_) disableComponent(*c);
      scheduler_.cancel(*c);
      if (c->created_) c->onDestroy();
      c->lifetime_.markDead();
      lostComponents_.push_back(Ref<Object>(c->object_));
      listsDirty_ = true;
    }
  }
  if (!listsDirty_) return;
  // Must come before anything is freed, because it reads each component's lifetime through a raw
  // pointer.
  compactHookLists();
  if (!destroyedObjects_.empty()) {
    std::sort(destroyedObjects_.begin(), destroyedObjects_.end());
    // Each open scene gets the whole list, whose entries do not say which scene owns them. This
    // frees the objects, so the references in lostComponents_ are checked afterwards.
    for (auto& s : scenes_->openScenes()) s->removeDestroyed(destroyedObjects_);
    destroyedObjects_.clear();
  }
  // Only objects that lost a component alone need their lists closed; a
  // destroyed object went with all of its own.
  for (Ref<Object>& ref : lostComponents_)
    if (Object* o = ref.get())
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  lostComponents_.clear();
  listsDirty_ = false;
}

void Engine::compactHookLists() {
  for (auto& list : hookLists_) std::erase_if(list, [](Component* c) { return !c->lifetime_.alive(); });
}

void Engine::releaseScene(Scene& scene) {
  // Modules hear of the unload first, while the scene's objects are still intact.
  forEachModule([&](EngineModule& m) { m.sceneUnloading(scene); });
  for (Object* root : scene.roots()) destroyNow(*root);
  // The scene frees its objects itself.
  std::erase_if(destroyedObjects_, [&](const Object* o) { return o->scene() == &scene; });
  // The scene frees its components after this returns, so their list entries cannot wait for the
  // next flush.
  compactHookLists();
}

// ------------------------------------------------------------------ lookups

Object* Engine::findWithTag(std::string_view tag) const {
  for (auto& s : scenes_->openScenes())
    for (auto& o : s->objects())
      if (o->alive() && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto collect = [&](const Scene& s) {
    for (auto& o : s.objects())
      if (o->alive() && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  };
  for (auto& s : scenes_->openScenes()) collect(*s);
  return out;
}

Object* Engine::find(std::string_view nameOrPath) const {
  auto search = [&](const Scene& s) -> Object* {
    if (nameOrPath.find('/') != std::string_view::npos) {
      Object* o = s.find(nameOrPath);
      // An inactive object at the path counts as no match in this scene, and the search moves on
      // to the next one.
      return o && o->activeInHierarchy_ ? o : nullptr;
    }
    for (auto& o : s.objects())
      if (o->alive() && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
  };
  for (auto& s : scenes_->openScenes())
    if (Object* o = search(*s)) return o;
  return nullptr;
}

void Engine::notifyTrigger(Object& receiver, Collider& other, bool enter) {
  if (!receiver.alive() || !receiver.activeInHierarchy_) return;
  const uint32_t hook = enter ? kHookTriggerEnter : kHookTriggerExit;
  Ref<Object> keep(&receiver);
  for (std::size_t i = 0; i < receiver.components_.size(); ++i) {
    Component& c = *receiver.components_[i];
    // started_ is not required, so a component can get a trigger notification before its
    // before-the-first-frame hook.
    if (!(c.hooks_ & hook) || !c.alive() || !c.enabled_ || !c.created_) continue;
    // The hook of an earlier component may have destroyed or deactivated the receiver; the rest
    // are then not told.
    if (!keep || !receiver.activeInHierarchy_) return;
    if (enter)
      c.onTriggerEnter(other);
    else
      c.onTriggerExit(other);
  }
}

}  // namespace skidpad
