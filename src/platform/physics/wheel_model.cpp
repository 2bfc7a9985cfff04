// WheelModel: ground casts, suspension loads and the tyre impulse solve.
//
// Per step and body: (1) predict the body's velocity at the end of the step
// from its forces, gravity and damping; (2) cast every wheel and load it with
// its spring (preloaded by its sprung mass, so the car rests at the target
// position) and damper; (3) spin the wheels by motor torque; (4) solve brake,
// rolling and sideways grip of all wheels together against the predicted
// velocity, starting from the last step's impulses, each tyre giving like a
// spring up to its peak grip and limited by an ellipse of its two friction
// curves at the slip it had in the previous step; (5) hand the velocity
// change to the body.
#include "platform/physics/wheel_model.h"

#include "core/object/object.h"
#include "core/physics/wheel_collider.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/ground_cast.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {

// Rolling speed (m/s) below which the tyres grip without give.
constexpr float kFirmBelow = 1.0f;
// Share of the last step's tyre impulses the solve starts from.
constexpr float kWarmStart = 0.9f;

// Limits the impulse pair (f, s) to the ellipse with half axes fLimit and sLimit.
inline void clampToEllipse(float& f, float& s, float fLimit, float sLimit) {
  if (fLimit > 0 && sLimit > 0) {
    float a = f / fLimit, b = s / sLimit;
    float e = a * a + b * b;
    if (e > 1) {
      float k = 1 / std::sqrt(e);
      f *= k;
      s *= k;
    }
    return;
  }
  f = fLimit > 0 ? std::clamp(f, -fLimit, fLimit) : 0;
  s = sLimit > 0 ? std::clamp(s, -sLimit, sLimit) : 0;
}

// Solves the symmetric 3×3 system m·x = (1, 0, 0); false when it is singular.
bool solveUnitLoad(const double m[3][3], double x[3]) {
  double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  double scale = std::fabs(m[0][0] * m[1][1] * m[2][2]) + 1e-12;
  if (std::fabs(det) < 1e-9 * scale) return false;
  x[0] = c00 / det;
  x[1] = c01 / det;
  x[2] = c02 / det;
  return true;
}

// The wheel's mounting frame in world space. A wheel right under the body's
// object (the usual car) is placed from the simulated body frame directly.
void mountingFrame(const WheelCollider& wc, const BulletBody& body, const btTransform& bodyFrame, btMatrix3x3& basis,
                   btVector3& mount) {
  const Transform& t = wc.transform();
  if (t.parent() == &body.transform()) {
    Vec3 parentScale = t.parent()->lossyScale();
    btMatrix3x3 local(toBt(t.localRotation()));
    btVector3 at = toBt(scale(parentScale, t.localPosition()));
    Vec3 center = wc.center();
    if (center.x != 0 || center.y != 0 || center.z != 0)
      at += local * toBt(scale(scale(parentScale, t.localScale()), center));
    basis = bodyFrame.getBasis() * local;
    mount = bodyFrame * at;
    return;
  }
  basis.setRotation(toBt(t.rotation()));
  mount = toBt(t.transformPoint(wc.center()));
}

}  // namespace

void WheelModel::computeSprungMasses(const BulletBody& body, float mass) {
  // The smallest spread of weight over the wheels whose moments about the
  // centre of mass cancel: w = Aᵀλ with A·w = (1, 0, 0), A's rows 1, x and z.
  const std::size_t n = contacts_.size();
  sprung_.assign(n, n ? mass / static_cast<float>(n) : 0);
  if (n < 3) return;
  const btRigidBody& rb = body.rigidBody();
  const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
  const btVector3 com = rb.getCenterOfMassPosition();
  std::vector<double>& xs = scratchX_;
  std::vector<double>& zs = scratchZ_;
  xs.resize(n);
  zs.resize(n);
  double m[3][3] = {{static_cast<double>(n), 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < n; ++i) {
    btVector3 local = (contacts_[i].mount - com) * basis;
    xs[i] = local.x();
    zs[i] = local.z();
    m[0][1] += xs[i];
    m[0][2] += zs[i];
    m[1][1] += xs[i] * xs[i];
    m[1][2] += xs[i] * zs[i];
    m[2][2] += zs[i] * zs[i];
  }
  m[1][0] = m[0][1];
  m[2][0] = m[0][2];
  m[2][1] = m[1][2];
  double l[3];
  if (!solveUnitLoad(m, l)) return;
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = std::max(0.0, l[0] + l[1] * xs[i] + l[2] * zs[i]);
    total += xs[i];
  }
  if (total <= 0) return;
  for (std::size_t i = 0; i < n; ++i) sprung_[i] = static_cast<float>(xs[i] / total * mass);
}

WheelModel::Motion WheelModel::predictMotion(BulletBody& body, float dt) {
  btRigidBody& rb = body.rigidBody();
  Motion m;
  m.dt = dt;
  m.dynamic = body.isDynamic();
  m.com = rb.getCenterOfMassPosition();
  m.invMass = rb.getInvMass();
  m.mass = m.invMass > 0 ? 1 / m.invMass : 0;
  m.invInertia = rb.getInvInertiaTensorWorld();
  m.gravity = rb.getGravity().length();
  body.dampingFactors(dt, m.linDamp, m.angDamp);
  m.vNow = rb.getLinearVelocity();
  m.wNow = rb.getAngularVelocity();
  m.v0 = m.vNow;
  m.w0 = m.wNow;
  if (m.dynamic) {
    m.v0 = m.v0 * m.linDamp + (rb.getTotalForce() * m.invMass + rb.getGravity()) * dt;
    m.w0 = m.w0 * m.angDamp + m.invInertia * rb.getTotalTorque() * dt;
  }
  m.v = m.v0;
  m.w = m.w0;
  return m;
}

void WheelModel::castWheel(Contact& c, const BulletBody& body, const btTransform& bodyFrame, GroundCast& ground) {
  const WheelCollider& wc = *c.wheel;
  btMatrix3x3 basis;
  mountingFrame(wc, body, bodyFrame, basis, c.mount);
  c.up = basis.getColumn(1);
  btVector3 forward = basis.getColumn(2), right = basis.getColumn(0);
  float steer = wc.steerAngle();
  if (steer != 0) {
    float cs = std::cos(steer * kDegToRad), sn = std::sin(steer * kDegToRad);
    c.forward = forward * cs + right * sn;
    c.side = right * cs - forward * sn;
  } else {
    c.forward = forward;
    c.side = right;
  }
  c.radius = std::max(wc.radius(), 1e-3f);
  c.travel = std::max(wc.suspensionDistance(), 0.0f);
  c.inertia = 0.5f * std::max(wc.mass(), 1e-3f) * c.radius * c.radius;
  c.spin = wc.simulation().spinRate;
  c.fDir = c.forward;
  c.sDir = c.side;

  // The ray starts a wheel radius above the mount: after a hard landing or a
  // fast step the mount may already be below the surface, which a ray from
  // the mount would miss, letting the wheel sink through.
  const float lift = c.radius;
  float reach = c.travel + c.radius;
  btVector3 from = c.mount + c.up * lift;
  GroundHit hit;
  // Walls met edge-on are not ground.
  c.grounded = ground.cast(from, c.mount - c.up * reach, body, hit) && hit.normal.dot(c.up) > 0.05f;
  if (!c.grounded) {
    c.extension = c.travel;
    return;
  }
  float distance = hit.fraction * (reach + lift) - lift;
  c.extension = std::clamp(distance - c.radius, 0.0f, c.travel);
  c.point = c.mount - c.up * distance;
  c.normal = hit.normal;
  c.collider = hit.collider;
  if (const btRigidBody* other = hit.body) {
    c.groundVelocity = other->getVelocityInLocalPoint(c.point - other->getCenterOfMassPosition());
    if (!other->isStaticOrKinematicObject()) c.ground = const_cast<btRigidBody*>(other);
  }
}

// Spring (preloaded by the sprung mass, so the car rests at the target
// position) and damper of every grounded wheel.
void WheelModel::loadSuspensions(const Motion& m) {
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
    if (!c.grounded) continue;
    const WheelCollider& wc = *c.wheel;
    c.arm = c.point + c.up * wc.forceAppPointDistance() - m.com;
    // The damper works on the motion the body has now; the predicted motion
    // would count this step's gravity as compression.
    btVector3 rel = m.vNow + m.wNow.cross(c.arm) - c.groundVelocity;
    const SuspensionSpring& s = wc.suspensionSpring();
    float rest = s.targetPosition * c.travel;
    // Sliding along the ground does not work the suspension; closing in on it does.
    float compressionRate = -rel.dot(c.normal) / std::max(c.normal.dot(c.up), 0.1f);
    float force = sprung_[i] * m.gravity + s.spring * (rest - c.extension) + s.damper * compressionRate;
    c.load = std::max(0.0f, force);
  }
}

// Motor torque and bearing drag spin the wheel; a wheel in the air is
// stopped by its brake, one under a body that does not move rolls with it.
void WheelModel::spinWheel(Contact& c, const Motion& m) {
  const WheelCollider& wc = *c.wheel;
  c.spin += wc.motorTorque() * m.dt / c.inertia;
  c.spin /= 1 + wc.wheelDampingRate() * m.dt / c.inertia;
  c.brakeLimit = wc.brakeTorque() * m.dt;
  if (!c.grounded) {
    float stop = c.brakeLimit / c.inertia;
    c.spin = std::fabs(c.spin) <= stop ? 0 : c.spin - std::copysign(stop, c.spin);
    return;
  }
  if (!m.dynamic) {
    btVector3 vp = m.v0 + m.w0.cross(c.arm) - c.groundVelocity;
    c.spin = vp.dot(c.forward) / c.radius;
  }
}

// Pushes the body by the suspension load, sets up the tyre frame, limits and
// effective masses, and applies most of the last step's grip as a start.
void WheelModel::prepareGrip(Contact& c, Motion& m) {
  const WheelCollider& wc = *c.wheel;
  const float dt = m.dt;
  btVector3 impulse = c.normal * (c.load * dt);
  m.v += impulse * m.invMass;
  m.w += m.invInertia * c.arm.cross(impulse);

  btVector3 f = c.forward - c.normal * c.normal.dot(c.forward);
  float fl = f.length();
  if (fl < 1e-4f) return;
  c.fDir = f / fl;
  c.sDir = c.normal.cross(c.fDir);
  btVector3 rf = c.arm.cross(c.fDir), rs = c.arm.cross(c.sDir);
  c.fAngular = m.invInertia * rf;
  c.sAngular = m.invInertia * rs;
  const WheelHit& last = wc.simulation().hit;
  const WheelFrictionCurve& fc = wc.forwardFriction();
  const WheelFrictionCurve& sc = wc.sidewaysFriction();
  float loadImpulse = c.load * dt;
  c.fLimit = fc.evaluate(last.forwardSlip) * loadImpulse;
  c.sLimit = sc.evaluate(last.sidewaysSlip) * loadImpulse;
  // A rolling tyre gives: it reaches its peak grip at the curve's extremum
  // slip. Near standstill it turns rigid, so a standing car does not creep.
  float rolling = std::fabs((m.vNow + m.wNow.cross(c.arm) - c.groundVelocity).dot(c.fDir));
  float give = std::min(1.0f, rolling / kFirmBelow);
  float fPeak = fc.extremumValue * fc.stiffness * loadImpulse;
  float sPeak = sc.extremumValue * sc.stiffness * loadImpulse;
  c.fSoft = fPeak > 0 ? give * fc.extremumSlip / fPeak : 0;
  c.sSoft = sPeak > 0 ? give * sc.extremumSlip / sPeak : 0;
  c.fChassis = m.invMass + rf.dot(c.fAngular);
  c.fMass = 1 / (c.fChassis + c.radius * c.radius / c.inertia + c.fSoft);
  c.sMass = 1 / (m.invMass + rs.dot(c.sAngular) + c.sSoft);
  // Start from most of the last step's grip: a held car needs the same again.
  const WheelCollider::Simulation& sim = wc.simulation();
  float warmF = sim.forwardImpulse * kWarmStart, warmS = sim.sideImpulse * kWarmStart;
  clampToEllipse(warmF, warmS, c.fLimit, c.sLimit);
  c.fImpulse = warmF;
  c.sImpulse = warmS;
  c.brakeImpulse = std::clamp(sim.brakeImpulse * kWarmStart, -c.brakeLimit, c.brakeLimit);
  m.v += (c.fDir * warmF + c.sDir * warmS) * m.invMass;
  m.w += c.fAngular * warmF + c.sAngular * warmS;
  c.spin += (c.brakeImpulse - warmF * c.radius) / c.inertia;
  c.grips = true;
}

// One tyre's brake, rolling and sideways grip against the body's motion so far.
void WheelModel::solveContact(Contact& c, Motion& m) {
  btVector3 vp = m.v + m.w.cross(c.arm) - c.groundVelocity;
  float roll = vp.dot(c.fDir);
  float slipS = vp.dot(c.sDir);
  float ns = c.sImpulse - (slipS + c.sSoft * c.sImpulse) * c.sMass;
  // Rolling grip and brake together: first as if the brake holds the wheel
  // still, then, when that needs more than the brake has, with the brake
  // slipping at its limit and the wheel free to turn.
  float nf, brake = c.brakeImpulse, spin;
  bool held = false;
  if (c.brakeLimit > 0) {
    nf = c.fImpulse - (roll + c.fSoft * c.fImpulse) / (c.fChassis + c.fSoft);
    clampToEllipse(nf, ns, c.fLimit, c.sLimit);
    brake = c.brakeImpulse + (nf - c.fImpulse) * c.radius - c.spin * c.inertia;
    held = std::fabs(brake) <= c.brakeLimit;
    if (!held) brake = std::clamp(brake, -c.brakeLimit, c.brakeLimit);
  }
  if (held) {
    spin = 0;
  } else {
    float turned = c.spin + (brake - c.brakeImpulse) / c.inertia;
    float slipF = roll - turned * c.radius;
    nf = c.fImpulse - (slipF + c.fSoft * c.fImpulse) * c.fMass;
    ns = c.sImpulse - (slipS + c.sSoft * c.sImpulse) * c.sMass;
    clampToEllipse(nf, ns, c.fLimit, c.sLimit);
    spin = turned - (nf - c.fImpulse) * c.radius / c.inertia;
  }
  float df = nf - c.fImpulse, ds = ns - c.sImpulse;
  c.fImpulse = nf;
  c.sImpulse = ns;
  c.brakeImpulse = brake;
  c.spin = spin;
  m.v += (c.fDir * df + c.sDir * ds) * m.invMass;
  m.w += c.fAngular * df + c.sAngular * ds;
}

// Brake, rolling and sideways grip, all wheels together.
void WheelModel::solveGrip(Motion& m) {
  const std::size_t n = contacts_.size();
  for (int pass = 0; pass < kIterations; ++pass) {
    // Sweeps alternate in direction, so no wheel gets the last word.
    for (std::size_t k = 0; k < n; ++k) {
      Contact& c = contacts_[pass % 2 == 0 ? k : n - 1 - k];
      if (c.grips) solveContact(c, m);
    }
  }
}

// Results for the wheels, the body and whatever the wheels stand on.
void WheelModel::writeResults(BulletBody& body, const Motion& m) {
  const float dt = m.dt;
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
    WheelCollider::Simulation& sim = c.wheel->simulation();
    sim.extension = c.extension;
    sim.spinRate = c.spin;
    sim.spinAngle = std::fmod(sim.spinAngle + c.spin * dt * kRadToDeg, 360.0f);
    if (sim.spinAngle < 0) sim.spinAngle += 360.0f;
    sim.sprungMass = sprung_[i];
    sim.grounded = c.grounded;
    sim.started = true;
    sim.forwardImpulse = c.fImpulse;
    sim.sideImpulse = c.sImpulse;
    sim.brakeImpulse = c.brakeImpulse;
    if (!c.grounded) {
      sim.hit = WheelHit{};
      continue;
    }
    btVector3 vp = m.v + m.w.cross(c.arm) - c.groundVelocity;
    WheelHit& hit = sim.hit;
    hit.point = fromBt(c.point);
    hit.normal = fromBt(c.normal);
    hit.forwardDir = fromBt(c.fDir);
    hit.sidewaysDir = fromBt(c.sDir);
    hit.force = c.load;
    hit.forwardSlip = c.spin * c.radius - vp.dot(c.fDir);
    hit.sidewaysSlip = vp.dot(c.sDir);
    hit.collider = Ref<Collider>(c.collider);
    if (c.ground && m.dynamic) {
      btVector3 j = c.normal * (c.load * dt) + c.fDir * c.fImpulse + c.sDir * c.sImpulse;
      c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
      c.ground->activate(true);
    }
  }
  if (!m.dynamic) return;
  btRigidBody& rb = body.rigidBody();
  rb.setLinearVelocity(rb.getLinearVelocity() + (m.v - m.v0) / m.linDamp);
  rb.setAngularVelocity(rb.getAngularVelocity() + (m.w - m.w0) / m.angDamp);
}

void WheelModel::step(BulletBody& body, GroundCast& ground, float dt) {
  const std::vector<WheelCollider*>& wheels = body.wheels();
  const std::size_t n = wheels.size();
  if (n == 0 || !(dt > 0)) return;
  Motion m = predictMotion(body, dt);
  const btTransform bodyFrame = body.objectFrame();
  contacts_.assign(n, Contact{});
  for (std::size_t i = 0; i < n; ++i) {
    contacts_[i].wheel = wheels[i];
    castWheel(contacts_[i], body, bodyFrame, ground);
  }
  computeSprungMasses(body, m.mass);
  loadSuspensions(m);
  for (Contact& c : contacts_) {
    spinWheel(c, m);
    if (c.grounded && m.dynamic) prepareGrip(c, m);
  }
  if (m.dynamic) solveGrip(m);
  writeResults(body, m);
}

}  // namespace skidpad
