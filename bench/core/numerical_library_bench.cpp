// Speed of the numerical routines in the inversion's inner loops.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/numerical_library.h"

namespace {

// A symmetric, diagonally dominant n x n system (like damped normal
// equations) followed by m right-hand-side values per equation.
std::vector<float> MakeSystem(int n, int m) {
  std::vector<float> a(static_cast<std::size_t>(n) * n + static_cast<std::size_t>(n) * m);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      a[static_cast<std::size_t>(i) * n + j] = i == j ? 2.0f * n : 1.0f / (1.0f + std::fabs(float(i - j)));
    }
    for (int k = 0; k < m; ++k) a[static_cast<std::size_t>(n) * n + i * m + k] = float(i + k + 1);
  }
  return a;
}

// args: unknowns n, right-hand sides m. The copy back to the pristine system
// is part of each iteration (InvertMatrix works in place).
void BM_InvertMatrix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int m = static_cast<int>(state.range(1));
  const std::vector<float> pristine = MakeSystem(n, m);
  std::vector<float> a = pristine;
  for (auto _ : state) {
    a = pristine;
    benchmark::DoNotOptimize(InvertMatrix(a.data(), n, m));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InvertMatrix)->Args({13, 1})->Args({13, 13})->Args({60, 1})->Args({60, 60});

// One spline value on a full table of 1000 points, at points spread over it.
void BM_SplineValue(benchmark::State& state) {
  std::vector<float> x(kSplineCapacity), y(kSplineCapacity);
  for (int i = 0; i < kSplineCapacity; ++i) {
    x[i] = 0.01f * static_cast<float>(i);
    y[i] = std::sin(x[i]);
  }
  SplineLoad(x.data(), y.data(), kSplineCapacity);
  const float ends[2] = {0.0f, 0.0f};
  SplineSetup(0.0f, 0, ends);
  float at = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SplineValue(at));
    at += 0.0373f;
    if (at > 9.99f) at -= 9.99f;
  }
}
BENCHMARK(BM_SplineValue);

void BM_SplineSetup(benchmark::State& state) {
  std::vector<float> x(kSplineCapacity), y(kSplineCapacity);
  for (int i = 0; i < kSplineCapacity; ++i) {
    x[i] = 0.01f * static_cast<float>(i);
    y[i] = std::sin(x[i]);
  }
  const float ends[2] = {0.0f, 0.0f};
  for (auto _ : state) {
    SplineLoad(x.data(), y.data(), kSplineCapacity);
    benchmark::DoNotOptimize(SplineSetup(0.0f, 0, ends));
  }
}
BENCHMARK(BM_SplineSetup);

}  // namespace
