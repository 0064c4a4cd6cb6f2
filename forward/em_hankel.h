#pragma once
// Adaptive digital-filter Hankel transforms of the EM forward models:
//   integral over 0..inf of K(lambda) Jn(lambda b) dlambda,  n = 0 or 1,
// by the 283-point J0/J1 filter of hankel283_weights.h. The walk starts at the
// filter node nearest to lambda = G and goes outwards in both directions until
// the terms of each direction have become negligible against the sum.
//
// QHANKL takes complex kernels (MaxMin) and writes its diagnostics to the
// trace writer; HankelFilterAdaptive takes real kernels (EM conductivity) and
// writes its diagnostics to the console writer. Neither stops the program: a
// bad order or a start off the table gives 0, running off the table gives the
// sum gathered so far.

#include <string_view>

#include "forward/em_complex.h"

// Complex kernel K(lambda, b); b is the transform distance (the program's
// kernels ignore it).
using QhanklKernel = ComplexF (*)(float lambda, float b);
// Real kernel K(lambda).
using RealHankelKernel = float (*)(float lambda);

// Receives one diagnostic line (no line end).
using HankelLineWriter = void (*)(std::string_view line);

// Where QHANKL's lines go: the shell sets a writer onto its trace file.
// Default none (lines are dropped).
void SetQhanklTraceWriter(HankelLineWriter writer);
HankelLineWriter QhanklTraceWriter();

// Where HankelFilterAdaptive's lines go. Default: standard output.
// nullptr drops them.
void SetHankelConsoleWriter(HankelLineWriter writer);

// g: the lambda near which the kernel is largest (1/m); b: distance (m);
// tolerance: relative accuracy of the truncation; order: 0 or 1.
ComplexF QHANKL(QhanklKernel kernel, float g, float b, float tolerance, int order);

// As QHANKL for a real kernel. A tolerance of 1e-8 or less is raised to 1e-7
// and written back to the caller's variable.
float HankelFilterAdaptive(float g, RealHankelKernel kernel, float b, float& tolerance, int order);
