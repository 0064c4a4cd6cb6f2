#pragma once
// The main() of a benchmark program whose benchmarks draw through the kit: the
// offscreen platform unless the caller set one, and the kit's application alive
// for the whole run (it must end before main() returns).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kit/kit_app.h"

// Runs the benchmarks named on the command line; 1 for an unknown argument, else 0.
inline int RunKitBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  KitApplicationScope app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
