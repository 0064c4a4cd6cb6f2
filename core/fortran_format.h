#pragma once
// Numbers into text the way the program's formatted writes lay them out:
// Fortran edit descriptors (Fw.d, kPEw.d[Ee], Iw, Lw, Aw), a small
// format-list interpreter ("(F8.2, '% RMS')") and list-directed records as
// gfortran writes them.
//
// Rules shared by the real descriptors:
// - The value is rounded correctly from its exact binary value (an exact tie
//   goes to the even digit), as the run-time library of gfortran does.
// - A minus sign precedes a negative value, also one that rounds to zero
//   ("-0.00"); a negative zero itself is written without it. There is never
//   a plus sign.
// - A "0" stands before the point of a magnitude below 1 when the field has
//   room for it and is left off when only that "0" does not fit.
// - A value that does not fit the field is written as w asterisks.
// - NaN is right-aligned "NaN"; infinities "Inf" or "Infinity" by room.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/fixed_text.h"
#include "core/logical.h"

// Fw.d: fixed point, d decimals, right-aligned in w characters.
std::string FormatF(double v, int w, int d);

// kPEw.d[Ee]: exponent form in w characters. scale 0 gives 0.ddddE+xx
// (d digits after the point), scale 1 gives d.ddddE+xx (1PEw.d: one digit
// before the point, d after), other scales as Fortran defines them
// (-d < scale < d + 2, else asterisks). expDigits 0 is the default exponent:
// "E" and two digits, or a sign and three digits without the "E" beyond 99;
// expDigits e > 0 is Ee: "E", sign and exactly e digits.
std::string FormatE(double v, int w, int d, int scale = 0, int expDigits = 0);

// Fw.d where the value fits and keeps a significant digit; otherwise (a
// value that would fill the field with asterisks, or a non-zero magnitude
// below 10^-d that would read back as 0) the exponent form 1PEw.k in the same
// width, k as large as leaves at least one blank before the value, so
// columns keep their positions and neighbours stay apart: with w 13,
// 2000000 is " 2.000000E+06" and -2e-7 "-2.00000E-07". Every text written
// reads back through the number-word readers (E exponents). NaN and
// infinities as FormatF.
std::string FormatFOrE(double v, int w, int d);

// Iw: integer right-aligned in w characters.
std::string FormatI(long long v, int w);

// Iw where the value fits; otherwise the value's digits in as many characters
// as they need, never asterisks. For texts that no reader takes by column
// (the status bar's counts).
std::string FormatIWidened(long long v, int w);

// Fw.d where the value fits; otherwise the same value with d decimals in as
// many characters as it needs, never asterisks. For texts that no reader takes
// by column (the misfit on the status bar). NaN and infinities as FormatF.
std::string FormatFWidened(double v, int w, int d);

// Lw: "T" or "F" right-aligned in w characters.
std::string FormatL(bool v, int w = 1);

// Aw: text in w characters: the first w characters of a longer text, a
// shorter text right-aligned behind blanks. w < 0: the whole text (plain A).
std::string FormatA(std::string_view s, int w = -1);

// One output item of a formatted or list-directed write. A float is a REAL,
// a double a DOUBLE PRECISION value, an int an INTEGER, a bool or Logical a
// LOGICAL; texts are written over their whole length (a FixedText with its
// blanks).
struct FortranItem {
  std::variant<float, double, long long, bool, std::string> v;
  FortranItem(float x) : v(x) {}                                  // NOLINT: implicit by design
  FortranItem(double x) : v(x) {}                                 // NOLINT
  FortranItem(int x) : v(static_cast<long long>(x)) {}            // NOLINT
  FortranItem(long x) : v(static_cast<long long>(x)) {}           // NOLINT
  FortranItem(long long x) : v(x) {}                              // NOLINT
  FortranItem(unsigned x) : v(static_cast<long long>(x)) {}       // NOLINT
  FortranItem(unsigned long x) : v(static_cast<long long>(x)) {}  // NOLINT
  FortranItem(bool x) : v(x) {}                                   // NOLINT
  FortranItem(Logical x) : v(static_cast<bool>(x)) {}             // NOLINT
  FortranItem(std::string_view s) : v(std::string(s)) {}          // NOLINT
  FortranItem(const char* s) : v(std::string(s)) {}               // NOLINT
  FortranItem(const std::string& s) : v(s) {}                     // NOLINT
  template <std::size_t N>
  FortranItem(const FixedText<N>& t) : v(t.str()) {}  // NOLINT
};

// Writes the items under a format list such as "(I4, ' Points')",
// "(1PE8.1)" or "(2H  ,F48.3)". Understood: [r]Fw.d, [r]Ew.d[Ee], [r]Iw,
// [r]Lw, [r]A[w], kP (applies to the F and E items after it), nX, '...' and
// "..." literals (a doubled quote stands for one), nH literals and "/" (a
// new line, written as "\n"). Letters in either case; the parentheses
// around the list are optional. Output stops at the first data descriptor
// for which no item is left; items beyond the list start the list again on
// a new line. A real descriptor takes an integer item as its value; an item
// that its descriptor cannot write (a real under I, a number under L or A)
// fills the field with asterisks. A format list that cannot be read gives
// the empty string.
std::string FortranFormatList(std::string_view fmt, std::initializer_list<FortranItem> items);
template <typename... T>
std::string FortranFormat(std::string_view fmt, const T&... items) {
  return FortranFormatList(fmt, {FortranItem(items)...});
}

// One list-directed record as gfortran writes it (no line end): a leading
// blank, then each item preceded by one blank except a text that directly
// follows a text. An integer takes 11 characters (right-aligned), a logical
// 1 ("T"/"F"), a text its own length; a REAL is written with 9 significant
// digits in 16 characters: fixed point (12 characters and 4 trailing
// blanks) for magnitudes from 0.1 to below 1e9 and for 0, else 1PE16.8; a
// double with 17 digits in 25 characters the same way (exponent with 3
// digits). For example ListDirected("ERROR:", -3) is " ERROR:          -3"
// and ListDirected(1.0f) is "   1.00000000    ".
std::string ListDirectedList(std::initializer_list<FortranItem> items);
template <typename... T>
std::string ListDirected(const T&... items) {
  return ListDirectedList({FortranItem(items)...});
}
