#pragma once
// Apparent resistivity of one DC point measured as voltage and current.
//
// Units are never converted: spacings and MN in the sounding's length unit,
// voltage in mV, current in mA, ratio V/I in ohm, apparent resistivity in ohm
// times the length unit. The geometric factor is chosen by the 20-character
// data-type name; a factor that does not apply (or is not positive) gives no
// apparent resistivity.

#include "core/logical.h"
#include "core/sounding_record.h"

// Mode 3: the ratio is given and the voltage is derived from it; any other
// mode: the voltage is given and the ratio is derived.
constexpr int kVoltageFromRatio = 3;

// The program's value of 2 pi (not 6.2831853): results depend on it.
constexpr float kTwoPiVI = 6.2832f;

// d: reads DataType and DipoleLength. spacing: AB/2, a or n by array type.
// mn: Schlumberger MN. With a positive current, writes ratio := V/I (or
// voltage := I x ratio in mode 3) even when it is not positive. Writes
// apparentResistivity and sets computed TRUE only when a result exists;
// computed is FALSE otherwise and apparentResistivity is left alone. Nothing
// beyond single precision is written: a derived ratio or voltage, or an
// apparent resistivity, that overflows leaves its output alone and gives no
// result.
void ApparentResistivityFromVI(const SoundingData& d, const float& spacing, const float& mn, float& voltage,
                               const float& current, float& ratio, float& apparentResistivity,
                               const int& mode, Logical& computed);

// True when the point's derived voltage or ratio, or its apparent resistivity,
// would lie beyond single precision (ApparentResistivityFromVI then gives no
// result): an import refuses such a row as it refuses a word that does not
// convert.
bool ApparentResistivityOverflows(const SoundingData& d, float spacing, float mn, float voltage,
                                  float current, float ratio, int mode);

// True when the point's voltage (mode 3: its ratio) and current are positive
// and the array has a geometric factor for it, yet its apparent resistivity
// comes out as 0: the ratio V/I or the result lies below single precision.
bool ApparentResistivityUnderflows(const SoundingData& d, float spacing, float mn, float voltage,
                                   float current, float ratio, int mode);

// One row of the voltage and current editors as its cells stand: each value
// with whether its cell holds one (an empty cell's value is not read).
struct ViRowCells {
  float spacing = 0.0f, mn = 0.0f, voltage = 0.0f, current = 0.0f, ratio = 0.0f;
  bool hasSpacing = false, hasMn = false, hasVoltage = false, hasCurrent = false, hasRatio = false;
};

// The cells of such a row, in the grid's column order.
enum class ViCell { kNone, kSpacing, kMn, kVoltage, kCurrent, kRatio };

// Why a row has no apparent resistivity.
enum class ViFault {
  kNone,         // it has one
  kEmpty,        // `cell` is empty
  kNotPositive,  // `cell` holds 0 or less
  kNoFactor,     // the array has no geometric factor for it (`words`: NoGeometricFactorReason)
  kPrecision,    // a derived ratio, voltage or current, or the apparent resistivity,
                 // is no finite positive REAL (`words`: "the computed V/I is beyond
                 // single precision", ... "below ...", "the computed voltage ...",
                 // "the computed current ...", "the computed apparent resistivity ...")
};

struct ViRowDecision {
  // The row as it is to be shown: mode 3 (a ratio given) derives the voltage
  // from a positive current (or, without one, the current from a voltage); any
  // other mode derives the ratio from the voltage and current, and the ratio is
  // empty (hasRatio false) when they give none. A derived value that is no
  // finite positive REAL is not written: its cell keeps what it held, the
  // ratio of mode 1 excepted, which is emptied.
  ViRowCells shown;
  float apparentResistivity = 0.0f;
  bool hasResult = false;
  ViFault fault = ViFault::kNone;
  ViCell cell = ViCell::kNone;  // the empty or non-positive cell
  const char* words = nullptr;  // the cause of kNoFactor and kPrecision
};

// Decides a row of the voltage and current editors, for every moment alike:
// a cell left, a command on many rows, OK. d: DataType and DipoleLength.
// Schlumberger rows need MN. Faults in this order: a derived value beyond or
// below single precision, an empty cell (spacing, MN, voltage, current, ratio
// in that order), a cell not above 0 (the same order), no geometric factor,
// an apparent resistivity beyond or below single precision.
ViRowDecision DecideVoltageCurrentRow(const SoundingData& d, const ViRowCells& in, int mode);

// Why a point whose current and voltage (mode 3: ratio) are positive yields a
// derived value or an apparent resistivity that is no finite positive
// single-precision number, in the words the editors put after the cell and
// row: "the computed V/I is beyond single precision" or "... below single
// precision" (the ratio came out as 0), "the computed voltage is ..." (mode 3:
// voltage := current x ratio), "the computed apparent resistivity is ...".
// nullptr when every value is, when an operand is not positive, or when the
// point has no result for want of a geometric factor.
const char* ViPrecisionFault(const SoundingData& d, float spacing, float mn, float voltage, float current,
                             float ratio, int mode);

// The Schlumberger rule of every DC editor and import: a point's MN must be less
// than twice its AB/2 (both in the sounding's length unit), or the geometric
// factor is 0 or negative. Returns "MN must be less than twice AB/2" when
// mn >= 2 abHalf, nullptr when the rule holds (the caller has found both
// positive).
const char* SchlumbergerMnFault(float abHalf, float mn);

// Why a point of data type d.H.DataType whose spacing, MN (Schlumberger),
// voltage and current are all positive still has no geometric factor, as the
// editors say it: "MN must be less than twice AB/2" (Schlumberger), "Dipole
// length must be positive" (dipole-dipole, pole-dipole), else "The array has no
// geometric factor".
const char* NoGeometricFactorReason(const SoundingData& d);
