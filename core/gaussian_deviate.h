#pragma once
// Gaussian random deviate (mean 0, variance 1) for adding noise to synthetic
// data: Marsaglia's polar method over a uniform generator built from three
// linear congruential sequences and a 97-entry shuffle table.
//
// The generator state is one for the whole program; every caller keeps its
// own 16-bit seed variable (0 at start-up). The first call, or any call with
// a negative seed, (re)initialises the generator from the seed and sets the
// seed to 1. The spare deviate of a pair belongs to the generator: two
// callers that alternate share the pairs.

#include <cstdint>

float GaussianDeviate(std::int16_t& iseed);

// Returns the generator to its start-up state (not initialised, no spare).
// The program never needs it; tests use it to start from a known state.
void ResetGaussianGenerator();
