// The invariant mode from the xy and yx modes, in single precision with the
// program's degree factors.

#include "exchange/mt_invariant.h"

#include <gtest/gtest.h>

#include <array>

#include "core/sounding_record.h"

namespace {

// Inputs are the xy and yx resistivities (rx, ry) and phases (px, py). A tolerance of 0 demands an
// exact match.
struct InvariantCase {
  const char* what;
  float rx, ry, px, py;
  float rho, phase;  // expected invariant
  float rhoTol, phaseTol;
};

// clang-format off
const InvariantCase kCases[] = {
    {"rx = 4 ry, equal phases",      100, 25,   45,   45,   56.25f,  45.1206f, 1e-4f, 1e-4f},
    {"yx phase not moved up",        100, 25,   45, -135,   6.2509f, 45.60f,   1e-3f, 5e-3f},
    {"equal modes",                   50, 50,   45,   45,   50.0f,   45.1206f, 1e-4f, 1e-4f},
    {"equal modes, other phase",      50, 50,   30,   30,   50.0f,   30.0804f, 1e-4f, 1e-3f},
    {"ry = 0",                       100,  0,   60,   10,   25.0f,   60.1608f, 1e-4f, 1e-3f},
    {"missing xy resistivity",     1e20f, 25,   45,   45,   1e20f,   1e20f,    0, 0},
    {"missing yx phase",             100, 25,   45, 1e20f,  1e20f,   1e20f,    0, 0},
    {"negative resistivity",         -10, 25,   45,   45,   1e20f,   1e20f,    0, 0},
};
// clang-format on

TEST(ComputeMtInvariant, TableOfModes) {
  for (const InvariantCase& c : kCases) {
    // The errors are the same in every case, and the yx resistivity error is the missing marker
    // 1e20f.
    const float rxErr = 4, ryErr = 1e20f, pxErr = 1, pyErr = 3;
    float rho = 0, rhoErr = 0, phase = 0, phaseErr = 0;
    // Each case passes pointers to single floats with a count of 1. In the equal-phase cases and
    // the ry = 0 case the expected resistivity is the squared mean of the square roots, e.g. (10 +
    // 5) / 2 = 7.5, squared 56.25. The expected phase there is 1.00268 px, e.g. 45 x 1.00268 =
    // 45.1206.
    ComputeMtInvariant(&c.rx, &c.ry, &rxErr, &ryErr, &c.px, &c.py, &pxErr, &pyErr, &rho, &rhoErr, &phase,
                       &phaseErr, 1);
    EXPECT_NEAR(rho, c.rho, c.rhoTol) << c.what;
    EXPECT_NEAR(phase, c.phase, c.phaseTol) << c.what;
    // The errors are plain means, the missing value included.
    EXPECT_EQ(rhoErr, (4.0f + 1e20f) * 0.5f) << c.what;
    // (1 + 3) / 2 = 2 for the phase error in every case.
    EXPECT_EQ(phaseErr, 2.0f) << c.what;
  }
}

TEST(ComputeMtInvariant, EqualModesGiveThePhaseTimesCd) {
  // c x d = 0.0175 x 57.296 = 1.00268: the invariant phase of equal modes is 1.00268 px.
  std::array<float, 3> r{10, 20, 30}, p{10, 45, 80}, e{0, 0, 0};
  std::array<float, 3> rho{}, rhoErr{}, phase{}, phaseErr{};
  // The same arrays are passed as xy and yx, so both modes are equal at every point.
  ComputeMtInvariant(r.data(), r.data(), e.data(), e.data(), p.data(), p.data(), e.data(), e.data(),
                     rho.data(), rhoErr.data(), phase.data(), phaseErr.data(), 3);
  for (int i = 0; i < 3; ++i) {
    // Relative tolerances, because the three points differ in size.
    EXPECT_NEAR(rho[i], r[i], 1e-4f * r[i]);
    EXPECT_NEAR(phase[i], 1.00268f * p[i], 2e-4f * p[i]);
  }
}

// The outputs start at -7. A point count of 0 or below must leave them all at -7.
TEST(ComputeMtInvariant, NothingWrittenForNoPoints) {
  const float in = 1;
  float rho = -7, rhoErr = -7, phase = -7, phaseErr = -7;
  for (int n : {0, -3}) {
    ComputeMtInvariant(&in, &in, &in, &in, &in, &in, &in, &in, &rho, &rhoErr, &phase, &phaseErr, n);
    EXPECT_EQ(rho, -7);
    EXPECT_EQ(rhoErr, -7);
    EXPECT_EQ(phase, -7);
    EXPECT_EQ(phaseErr, -7);
  }
}

}  // namespace
