// NetworkTransform: pose playback with interpolation.
#include "core/net/network_transform.h"

#include "core/engine/engine.h"
#include "core/net/network_identity.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_info.h"
#include "core/registry/type_registry.h"

#include <algorithm>

namespace skidpad {

namespace {
// Poses older than this behind the play-back time are dropped.
constexpr std::size_t kMaxSnapshots = 32;

// Switches off, on `o` and its descendants, every collider (a played-back
// copy is not solid: its owner's car cannot be pushed by it on this peer, and
// a copy spawned where the local car stands must not launch it) and every
// component of the listed types.
void disableInTree(Object& o, const std::vector<std::string>& types) {
  for (auto& c : o.components()) {
    bool listed = c->type() && std::find(types.begin(), types.end(), c->type()->name) != types.end();
    if (listed || dynamic_cast<Collider*>(c.get())) c->setEnabled(false);
  }
  for (Transform* child : o.transform().children()) disableInTree(child->object(), types);
}
}  // namespace

bool NetworkTransform::drivenHere() const {
  const NetworkIdentity* id = object().getComponent<NetworkIdentity>();
  if (!id) return true;
  return id->isLocalPlayer() || (id->isServer() && id->owner() == kLocalConnection);
}

void NetworkTransform::onCreate() {
  if (drivenHere()) return;
  if (auto* body = object().getComponent<Rigidbody>()) body->setIsKinematic(true);
  std::vector<std::string> types = remoteDisable;
  const NetworkIdentity* id = object().getComponent<NetworkIdentity>();
  if (id && id->isServer()) types.insert(types.end(), serverDisable.begin(), serverDisable.end());
  disableInTree(object(), types);
  for (Ref<Object>& o : remoteInactive)
    if (o) o->setActive(false);
}

void NetworkTransform::addSnapshot(double time, Vec3 position, Quat rotation) {
  if (!snapshots_.empty()) {
    double gap = time - snapshots_.back().time;
    interval_ = interval_ <= 0 ? gap : 0.7 * interval_ + 0.3 * gap;
  }
  snapshots_.push_back({time, position, rotation});
  fresh_ = true;
  while (snapshots_.size() > kMaxSnapshots) snapshots_.pop_front();
}

Pose NetworkTransform::latestPose() const {
  if (drivenHere() || snapshots_.empty()) return {transform().position(), transform().rotation()};
  return {snapshots_.back().position, snapshots_.back().rotation};
}

bool NetworkTransform::takeFreshPose() {
  bool was = fresh_;
  fresh_ = false;
  return was;
}

void NetworkTransform::onFrame() {
  if (snapshots_.empty() || drivenHere()) return;
  double at = engine().clock().unscaledTime - std::max<double>(interpolationDelay, 1.5 * interval_);
  // Keep one pose at or before the play-back time, and what follows it.
  while (snapshots_.size() > 1 && snapshots_[1].time <= at) snapshots_.pop_front();
  const Snapshot& a = snapshots_.front();
  Vec3 position = a.position;
  Quat rotation = a.rotation;
  if (snapshots_.size() > 1 && at > a.time) {
    const Snapshot& b = snapshots_[1];
    float w = static_cast<float>((at - a.time) / (b.time - a.time));
    position = lerp(a.position, b.position, w);
    rotation = lerp(a.rotation, b.rotation, w);
  }
  transform().setPosition(position);
  transform().setRotation(rotation);
}

void NetworkTransform::describe(TypeBuilder<NetworkTransform>& b) {
  b.field("interpolationDelay", &NetworkTransform::interpolationDelay)
      .range(0, 2)
      .field("remoteDisable", &NetworkTransform::remoteDisable)
      .field("serverDisable", &NetworkTransform::serverDisable)
      .field("remoteInactive", &NetworkTransform::remoteInactive);
}

}  // namespace skidpad
