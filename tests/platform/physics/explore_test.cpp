/*
 * Measures how tightly the test car turns at 30 degrees of steering and prints the result, without
 * asserting anything. Four runs combine two heights of the centre of mass with two ways of holding
 * about 3 m/s: rear wheel torque, or a force on the body. Each run records the path of the rear
 * axle's midpoint, and a circle fitted to it gives the radius.
 */
#include "platform/physics/physics_fixture.h"
#include <gtest/gtest.h>
namespace skidpad::test {
// Least-squares fit of x² + z² + a·x + b·z + c = 0, solved by elimination on the 3x3 normal
// equations; the radius is sqrt(a²/4 + b²/4 - c). A circle of radius 5 about the origin gives a =
// b = 0, c = -25. The points must not all lie on one line, or a pivot becomes zero.
float fitR(const std::vector<Vec3>& points) {
  double m[3][3] = {}, r[3] = {};
  for (const Vec3& p : points) { double row[3] = {p.x, p.z, 1}; double rhs = -(double(p.x) * p.x + double(p.z) * p.z);
    for (int i = 0; i < 3; ++i) { for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j]; r[i] += row[i] * rhs; } }
  for (int i = 0; i < 3; ++i) for (int k = i + 1; k < 3; ++k) { double f = m[k][i] / m[i][i]; for (int j = i; j < 3; ++j) m[k][j] -= f * m[i][j]; r[k] -= f * r[i]; }
  double x[3]; for (int i = 2; i >= 0; --i) { double sum = r[i]; for (int j = i + 1; j < 3; ++j) sum -= m[i][j] * x[j]; x[i] = sum / m[i][i]; }
  return float(std::sqrt(x[0] * x[0] / 4 + x[1] * x[1] / 4 - x[2]));
}
TEST(PhysicsExplore, Turn30) {
  for (float comY : {0.0f, -0.5f}) for (int mode = 0; mode < 2; ++mode) {
    PhysicsScene s; s.ground(); TestCar car = s.car(); car.body->setCenterOfMass({0, comY, 0});
    s.run(1);
    std::vector<Vec3> path; std::vector<float> sl[4];
    s.run(25, [&] { car.steer(30); float v = car.forwardSpeed();
      if (mode == 0) car.drive(v < 3 ? 300 : 0); else { car.drive(0); if (v < 3) car.body->addForce(car.root->transform().forward() * 600); }
      path.push_back(car.root->transform().transformPoint({0, 0, -kWheelbase / 2}));
      for (int i=0;i<4;++i){ WheelHit h; car.wheels[i]->getGroundHit(h); sl[i].push_back(h.sidewaysSlip);} });
    // Drops the first third, 416 of 1250 samples, where the car is still gathering speed. Rolling
    // without slip would give 2.6 / tan 30° = 4.50 m.
    path.erase(path.begin(), path.begin() + long(path.size() / 3));
    WheelHit h[4]; for (int i=0;i<4;++i) car.wheels[i]->getGroundHit(h[i]);
    printf("comY %.1f mode %d R %.3f  slips %.4f %.4f %.4f %.4f loads %.0f %.0f %.0f %.0f\n", comY, mode, fitR(path), h[0].sidewaysSlip, h[1].sidewaysSlip, h[2].sidewaysSlip, h[3].sidewaysSlip, h[0].force, h[1].force, h[2].force, h[3].force);
  }
}
}
