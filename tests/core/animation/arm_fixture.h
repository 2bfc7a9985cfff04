// A small arm for the IK tests: a turned body holding an upper arm of 0.3 m, a
// forearm of 0.25 m and a hand, built straight along the body's x axis.
#pragma once

#include "core/engine/engine.h"
#include "core/object/object.h"

namespace skidpad::test {

struct Arm {
  Transform& body;
  Transform& upper;
  Transform& fore;
  Transform& hand;

  static constexpr float kUpper = 0.3f;
  static constexpr float kFore = 0.25f;

  static Arm build(Engine& e) {
    Object& body = e.createObject("Body");
    body.transform().setPosition({1, 0.5f, 2});
    body.transform().setRotation(Quat::euler(0, 30, 0));
    Object& upper = e.createObject("UpperArm", &body.transform());
    upper.transform().setLocalPosition({0, 1, 0});
    Object& fore = e.createObject("Forearm", &upper.transform());
    fore.transform().setLocalPosition({kUpper, 0, 0});
    Object& hand = e.createObject("Hand", &fore.transform());
    hand.transform().setLocalPosition({kFore, 0, 0});
    return {body.transform(), upper.transform(), fore.transform(), hand.transform()};
  }

  Vec3 shoulder() const { return upper.position(); }
  // A point given in the body's axes, relative to the shoulder.
  Vec3 fromShoulder(Vec3 offset) const { return shoulder() + body.rotation() * offset; }
};

}  // namespace skidpad::test
