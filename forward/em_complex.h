#pragma once
// Complex arithmetic of the EM forward models: values are pairs of single
// precision reals; a quotient is formed from the single-precision parts with
// the products and the squared modulus of the divisor in double precision and
// is rounded back to single precision once.

#include <complex>

using ComplexF = std::complex<float>;

inline ComplexF ComplexQuotient(ComplexF a, ComplexF b) {
  const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  const double d = br * br + bi * bi;
  return {static_cast<float>((ar * br + ai * bi) / d), static_cast<float>((ai * br - ar * bi) / d)};
}

// Imaginary part of the quotient only (the EM conductivity kernels need no more).
inline double ComplexQuotientImag(ComplexF a, ComplexF b) {
  const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
  return (ai * br - ar * bi) / (br * br + bi * bi);
}

// Products in single precision, as plain pairs (no NaN/Inf recovery).
inline ComplexF ComplexProduct(ComplexF a, ComplexF b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
