// HankelQuadrature on transforms known in closed form, at distances from 1e-3
// to 1e3 times the kernel's scale: within 1e-9 (most within 1e-11).

#include "forward/hankel_quadrature.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HankelQuadrature, KnownTransforms) {
  // integral of e^(-lambda c) J0(lambda r) = 1 / sqrt(r^2 + c^2);
  // integral of lambda e^(-lambda c) J0(lambda r) = c / (r^2 + c^2)^1.5;
  // integral of lambda e^(-lambda c) J1(lambda r) = r / (r^2 + c^2)^1.5.
  for (double r : {1e-3, 0.1, 1.0, 10.0, 1e3}) {
    const double c = 1.0;
    const double s2 = r * r + c * c;
    HankelIntegrandShape s;
    s.r = r;
    s.lowestFeature = 1.0 / c;
    s.firstZero = 2.404825557695773;
    s.smallPower = 0.0;
    const double v0 = HankelQuadrature([&](double l) { return std::exp(-l * c) * ::j0(l * r); }, s);
    EXPECT_NEAR(v0 * std::sqrt(s2), 1.0, 1e-9) << r;
    s.smallPower = 1.0;
    const double v1 = HankelQuadrature([&](double l) { return l * std::exp(-l * c) * ::j0(l * r); }, s);
    EXPECT_NEAR(v1 / (c / (s2 * std::sqrt(s2))), 1.0, 1e-9) << r;
    s.firstZero = 3.831705970207512;
    s.smallPower = 2.0;
    const double v2 = HankelQuadrature([&](double l) { return l * std::exp(-l * c) * ::j1(l * r); }, s);
    EXPECT_NEAR(v2 / (r / (s2 * std::sqrt(s2))), 1.0, 1e-9) << r;
  }
}

}  // namespace
