// Animator: parameters, state playback and the per-limb IK solve.
#include "core/animation/animator.h"

#include "core/animation/animation_module.h"
#include "core/animation/two_bone_ik.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Loads and saves bool parameters, plays states by name on a running time, and bends limbs towards
// goals that last one frame. The IK setters stamp a goal or hint with the current frame number,
// and the weight getters return 0 for any other stamp. Once a frame the module calls advance and
// then solveIk, which returns each limb to its stored rest pose before applying that frame's
// goals.
void FieldCodec<ParameterMap>::load(ParameterMap& v, const nlohmann::json& j, ReferenceResolver&) {
  if (!j.is_object()) throw FieldError("expected " + expects());
  // Filled aside and moved into v at the end, so a bad entry throws with v unchanged.
  ParameterMap out;
  for (auto& [name, value] : j.items()) {
    if (!value.is_boolean()) throw FieldError("parameter \"" + name + "\": expected true or false");
    out[name] = value.get<bool>();
  }
  v = std::move(out);
}

nlohmann::json FieldCodec<ParameterMap>::read(const ParameterMap& v) {
  // Starts as an object so that an empty map is written as {} and not as null, which load would
  // reject.
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, value] : v) out[name] = value;
  return out;
}

namespace {

// The bones of each limb, in the order of AvatarGoal and AvatarHint.
struct LimbBones {
  Ref<Transform> Animator::*root;
  Ref<Transform> Animator::*mid;
  Ref<Transform> Animator::*tip;
};

// solveIk casts the row number to AvatarGoal and AvatarHint, so the rows must keep the enums'
// order: row 2 is the left leg, matching LeftFoot and LeftKnee.
const std::array<LimbBones, kAvatarLimbCount> kLimbs{{
    {&Animator::leftUpperArm, &Animator::leftForearm, &Animator::leftHand},
    {&Animator::rightUpperArm, &Animator::rightForearm, &Animator::rightHand},
    {&Animator::leftUpperLeg, &Animator::leftLowerLeg, &Animator::leftFoot},
    {&Animator::rightUpperLeg, &Animator::rightLowerLeg, &Animator::rightFoot},
}};

}  // namespace

void Animator::describe(TypeBuilder<Animator>& b) {
  b.field("states", &Animator::states)
      .field("parameters", &Animator::parameters)
      .field("leftUpperArm", &Animator::leftUpperArm)
      .field("leftForearm", &Animator::leftForearm)
      .field("leftHand", &Animator::leftHand)
      .field("rightUpperArm", &Animator::rightUpperArm)
      .field("rightForearm", &Animator::rightForearm)
      .field("rightHand", &Animator::rightHand)
      .field("leftUpperLeg", &Animator::leftUpperLeg)
      .field("leftLowerLeg", &Animator::leftLowerLeg)
      .field("leftFoot", &Animator::leftFoot)
      .field("rightUpperLeg", &Animator::rightUpperLeg)
      .field("rightLowerLeg", &Animator::rightLowerLeg)
      .field("rightFoot", &Animator::rightFoot)
      .state("currentState", &Animator::current_)
      .state("stateTime", &Animator::time_)
      .operation("play", &Animator::play);
}

void Animator::setBool(std::string_view name, bool value) {
  // The map's std::less<> lets find take the string_view directly; a std::string is built only
  // when a new name is inserted.
  auto it = parameters.find(name);
  if (it == parameters.end())
    parameters.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second;
}

void Animator::play(const std::string& name) {
  if (!findClip(states, name)) {
    Log::error("Animator on \"" + object().path() + "\": no state named \"" + name + "\"");
    return;
  }
  current_ = name;
  // Playing the state that is already current also restarts it.
  time_ = 0;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = findClip(states, current_);
  // A clip of length 2 at time 0.5 gives 0.25. With no matching state the result is 0.
  return clip ? time_ / clip->length : 0;
}

void Animator::advance(float dt) {
  // The clip is looked up by name on each call and no pointer to it is kept, so changing the
  // states vector cannot leave one dangling.
  if (const AnimationClip* clip = findClip(states, current_)) time_ = clip->advance(time_, dt);
}

// ------------------------------------------------------------------ IK goals

int64_t Animator::frameNow() const { return engine().clock().frameCount; }

Animator::Goal& Animator::freshGoal(AvatarGoal goal) {
  Goal& g = goals_[index(goal)];
  // The first setter call of a frame clears the weights and later ones keep them, so setters can
  // come in any order. The position and rotation stay from earlier frames; setting only a weight
  // pulls towards the old values.
  if (g.frame != frameNow()) {
    g.positionWeight = g.rotationWeight = 0;
    g.frame = frameNow();
  }
  return g;
}

Animator::Hint& Animator::freshHint(AvatarHint hint) {
  Hint& h = hints_[index(hint)];
  if (h.frame != frameNow()) {
    h.weight = 0;
    h.frame = frameNow();
  }
  return h;
}

void Animator::setIkPosition(AvatarGoal goal, Vec3 position) { freshGoal(goal).position = position; }
void Animator::setIkRotation(AvatarGoal goal, Quat rotation) { freshGoal(goal).rotation = rotation.normalized(); }
void Animator::setIkPositionWeight(AvatarGoal goal, float weight) { freshGoal(goal).positionWeight = clamp01(weight); }
void Animator::setIkRotationWeight(AvatarGoal goal, float weight) { freshGoal(goal).rotationWeight = clamp01(weight); }
void Animator::setIkHintPosition(AvatarHint hint, Vec3 position) { freshHint(hint).position = position; }
void Animator::setIkHintPositionWeight(AvatarHint hint, float weight) { freshHint(hint).weight = clamp01(weight); }

float Animator::ikPositionWeight(AvatarGoal goal) const {
  const Goal& g = goals_[index(goal)];
  return g.frame == frameNow() ? g.positionWeight : 0;
}

float Animator::ikRotationWeight(AvatarGoal goal) const {
  const Goal& g = goals_[index(goal)];
  return g.frame == frameNow() ? g.rotationWeight : 0;
}

float Animator::ikHintPositionWeight(AvatarHint hint) const {
  const Hint& h = hints_[index(hint)];
  return h.frame == frameNow() ? h.weight : 0;
}

void Animator::solveIk() {
  for (std::size_t i = 0; i < kLimbs.size(); ++i) {
    Transform* root = (this->*kLimbs[i].root).get();
    Transform* mid = (this->*kLimbs[i].mid).get();
    Transform* tip = (this->*kLimbs[i].tip).get();
    // A limb skipped here records no rest pose either; that happens on the first solve that finds
    // all three bones.
    if (!root || !mid || !tip) continue;
    auto& rest = restPose_[i];
    if (!rest) {
      // Recorded even when no goal has weight. From the next solve on, local rotations that other
      // code gives these bones are overwritten.
      rest = std::array<Quat, 3>{root->localRotation(), mid->localRotation(), tip->localRotation()};
    } else {
      root->setLocalRotation((*rest)[0]);
      mid->setLocalRotation((*rest)[1]);
      tip->setLocalRotation((*rest)[2]);
    }
    const auto goal = static_cast<AvatarGoal>(i);
    const auto hint = static_cast<AvatarHint>(i);
    if (float w = ikPositionWeight(goal); w > 0)
      solveTwoBoneIk(*root, *mid, *tip, ikPosition(goal), w, ikHintPosition(hint), ikHintPositionWeight(hint));
    // Comes after the position solve because turning the root and middle bones carries the tip
    // along. It sets the tip's world rotation, and works with a position weight of 0 too.
    if (float w = ikRotationWeight(goal); w > 0) tip->setRotation(slerp(tip->rotation(), ikRotation(goal), w));
  }
}

// ------------------------------------------------------------------ module

void Animator::onEnable() {
  // Without a module nothing is tracked here; the module's constructor finds enabled animators
  // later.
  if (auto* m = engine().module<AnimationModule>()) m->track(*this);
}

void Animator::onDisable() {
  if (auto* m = engine().module<AnimationModule>()) m->untrack(*this);
}

}  // namespace skidpad
