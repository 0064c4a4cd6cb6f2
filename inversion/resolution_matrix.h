#pragma once
// Parameter resolution matrix of a damped least-squares step.

#include "core/logical.h"

// R = (A + damping I)^-1 A of the normal matrix A (n x n) held in
// InversionWork.Normal, packed into the first n(n+1)/2 entries of the same
// storage: entry (i, j), i <= j, at position j(j-1)/2 + i (the diagonal entry
// k at k(k+1)/2). Row k tells how the log10 estimate of parameter k averages
// the true parameters. A negative damping becomes its absolute value, also in
// the caller's variable. On success done is set TRUE and 0 is returned; when
// the 2n^2 work storage cannot be had, done is left alone and a non-zero
// status is returned. A small pivot stops the elimination (no row exchanges)
// and whatever the right-hand block then holds is packed: with A = 0 and a
// damping of 0 (every parameter fixed) R is all zeros.
int ResolutionMatrix(float& damping, Logical& done, int n);
