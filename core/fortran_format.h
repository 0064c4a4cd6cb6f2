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

// Significant digits that every number a file of the program holds keeps, so
// that its reader gets the value back to half a unit in the seventh digit.
inline constexpr int kKeptSignificantDigits = 7;

// How the reader of a field takes a number written without a decimal point.
enum class NumberReading {
  kWhole,            // the word readers of the flat and USF files: "1234567E-7" is
                     // 0.1234567, and an exponent needs its letter
  kImpliedDecimals,  // Fortran Fw.d input (geometry and timebase files): the last d
                     // digits are decimals, and a signed exponent needs no letter
                     // ("1234567-5" in an F10.2 field is 0.1234567)
};

// True when Fw.d of v fits its field (no asterisks; with blankBefore, in
// w - 1 characters, a blank before the value) and the text itself lies within
// half a unit in the kKeptSignificantDigits-th significant digit of v, the
// place of that digit taken from v rounded to that many digits (0.09999999
// counts with 0.1). So "43.081215" keeps 43.0812149 (its eighth digit is
// rounded, not lost), "0.000795" does not keep 7.949126e-4, "0.1" keeps 0.1f
// and "100.0" keeps 100. The rule is settled by the text: a value read back
// from a text FormatFOrE wrote is written as the same text again.
bool FixedFormKeepsDigits(double v, int w, int d, bool blankBefore = false);

// The value whose seven digits an exponent form of v writes: v itself, but
// where v's seven digits read back into single precision as a value with
// other seven digits, that value (1.000000E+28 reads back as 9.9999994e27: a
// power of ten that single precision holds only below it, by more than half
// a unit of the decade below). Its digits read back as the same single value,
// so a reader holds what it would have held, and the text is written the
// same again. NaN, infinities and values beyond single precision: v.
double SingleReadBackDigits(double v);

// Fw.d where FixedFormKeepsDigits; otherwise the value with
// kKeptSignificantDigits significant digits in exponent form in the same
// width, the first of these that fits: 1PE ("2.000000E+06"), the same with a
// short exponent ("-2.509000E-6", "-1.234567E3"), a whole-number mantissa
// without its trailing zeros ("-1234567E-36", "-1E-30"; under
// kImpliedDecimals with the decimals of the field added to the exponent,
// then the same without the E: "1234567-16"). Each is tried with a blank
// before it first, then (unless blankBefore) filling the field. A field too
// narrow for seven digits takes the most digits that fit, asterisks when not
// even one does. So with w 13: 2000000 is " 2.000000E+06", 0.1234567 is
// " 1.234567E-01", -100000 "-1.000000E+05", and with blankBefore
// "  -1.000000E5". Every text reads back through the reader named, and a
// value read back from it into single precision is written as the same text
// again: where seven digits of v read back as a single value with other
// seven digits, those are written (1.0000004e28 as 9.999999E+27, which
// 1.000000E+28 would read back as). NaN and infinities as FormatF.
std::string FormatFOrE(double v, int w, int d, bool blankBefore = false,
                       NumberReading reading = NumberReading::kWhole);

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
