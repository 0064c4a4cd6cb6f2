#pragma once
// The sounding record: one sounding with its layered model, synthetic response
// and results. Two instances live for the whole run: S (the sounding) and SM
// (the smooth model, whose data part is a view of S's data).
//
// Layout rules: INTEGER and REAL are 4 bytes (REAL is IEEE single), LOGICAL is
// a 32-bit word (TRUE = -1), texts are fixed and blank-padded, arrays are
// 1-based and (point, column) with the first index fastest.

#include <array>
#include <cstdint>
#include <vector>

#include "core/farray.h"
#include "core/fixed_text.h"
#include "core/logical.h"

// Sentinels shared by the whole program.
constexpr float kEmptyValue = 1e20f;     // empty grid cell, invalid synthetic value
constexpr float kMissingValue = 1e10f;   // an observed value >= this is missing
constexpr float kInvalidMisfit = 1e10f;  // misfit of an invalid model
// Misfit words of a synthetic that no figure rates (a term of the sum was 0 or
// not finite): never shown, worse than any rated misfit in a comparison.
constexpr float kUnratedMisfit = 1e20f;
constexpr float kUnreadGeometry = -999.0f;

using SoundingNameText = FixedText<24>;
using DataTypeName = FixedText<20>;

constexpr int kDataHeaderBytes = 340;
constexpr int kStateWordsBytes = 36;
constexpr int kModelHeaderBytes = 32;

// The header of the data part (record DATAHEAD, 340 bytes; byte position of
// each field in the comment). Reserved bytes live in RawImage: they are read
// and written by no code and carried unchanged through files and copies.
struct SoundingDataHeader {
  SoundingNameText SoundingName;                          // 0
  DataTypeName DataType;                                  // 24
  FixedText<20> SystemName;                               // 44
  std::int32_t ValueCount = 0;                            // 64  value columns per point
  std::int32_t PointCount = 0;                            // 68
  std::int32_t AbscissaRows = 0;                          // 72  rows of TIME per point
  std::int32_t SweepCount = 0;                            // 76
  float Easting = 0;                                      // 100
  float Northing = 0;                                     // 104
  float Elevation = 0;                                    // 108
  float Azimuth = 0;                                      // 112 degrees
  std::array<float, 2> LoopSize{};                        // 116 TEM transmitter loop x, y
  std::array<float, 2> CoilLocation{};                    // 124 TEM receiver coil x, y
  float DipoleLength = 0;                                 // 152 dipole arrays (length units)
  Logical TemImportFlag;                                  // 160 data came from a TEM file import
  Logical VoltageCurrentData;                             // 172 VOLTS has voltage and current columns
  Logical UseMasks;                                       // 176 masked points are left out
  std::int32_t ShiftCount = 0;                            // 180 Schlumberger segments
  FixedText<10> ValueUnits;                               // 184
  FixedText<10> LengthUnits;                              // 194 "(meters)", "(m)" or "(feet)"
  std::int32_t SoundingMode = 0;                          // 204
  std::int32_t FrameCount = 0;                            // 208 data-graph frames, 1 or 2
  FixedText<32> ReferenceLabel;                           // 212 MT
  FixedText<16> RotationLabel;                            // 244 MT
  float StaticShift = 0;                                  // 260
  FixedText<10> IpUnits;                                  // 264 "(pfe)", "(mSec)", "(mRad)"
  FixedText<10> VoltageUnits;                             // 274 TEM
  std::int32_t SurveyDate = 0;                            // 284
  float SurveyTime = 0;                                   // 288
  std::int32_t ShiftReference = 0;                        // 332
  std::int32_t ShiftTarget = 0;                           // 336
  std::array<std::uint8_t, kDataHeaderBytes> RawImage{};  // last image read; reserved bytes
};

// The data part: header and the 17 data arrays. Extents follow the counts:
// TIME (PointCount, AbscissaRows); VOLTS (PointCount, ValueCount [+2 with
// VoltageCurrentData]); UVOLTS, LMASK (PointCount, ValueCount); LOGDAT
// (ValueCount); the per-sweep arrays (SweepCount); the shift arrays (ShiftCount).
struct SoundingData {
  SoundingDataHeader H;
  FArray<float> TIME;    // abscissae of each point
  FArray<float> VOLTS;   // observed values; >= 1e10 is missing
  FArray<float> UVOLTS;  // error of each value, percent
  FArray<float> AMPS;    // transmitter current per sweep
  FArray<float> RAMP;    // ramp time per sweep
  FArray<float> FREQ;    // base frequency per sweep
  FArray<float> AREA;    // receiver coil area per sweep
  FArray<float> TSHIFT;  // time shift per sweep
  FArray<float> ShiftFactors;
  FArray<std::int32_t> ShiftSegmentStarts;
  FArray<std::int32_t> NTURNS;
  FArray<std::int32_t> NSET;  // last point of each sweep
  FArray<std::int32_t> SweepIntegerA;
  FArray<std::int32_t> SweepIntegerB;
  FArray<std::int32_t> KCALC;  // pen colour of each sweep's curve
  FArray<Logical> LMASK;       // TRUE = value masked
  FArray<Logical> LOGDAT;      // column plotted and fitted on a log scale
};

// The layered model: the 32-byte model header, then the five parameter arrays
// of extent ParameterCount. PAR holds the LayerCount layer values, then (with
// ValuesPerLayer 2) the LayerCount IP values, then LayerCount - 1 thicknesses
// (or depths of the layer bottoms when DepthsGiven).
struct LayerModel {
  std::int32_t LayerCount = 0;      // 0  the last layer is a half-space
  std::int32_t ValuesPerLayer = 0;  // 4  1 resistivity, 2 resistivity and IP
  std::int32_t ParameterCount = 0;  // 8  ValuesPerLayer*LayerCount + LayerCount - 1
  std::array<std::uint8_t, 12> Reserved12{};
  Logical OccamFlag;    // 24
  Logical DepthsGiven;  // 28
  FArray<float> PAR;
  FArray<float> PARU;    // upper bounds
  FArray<float> PARD;    // lower bounds
  FArray<Logical> LFIX;  // fixed during inversion
  FArray<Logical> LMTP;  // kept between PARD and PARU
};

// What a record's results were computed from, as result_basis.h takes it at
// the end of every forward run that computed a synthetic: the bytes the
// forward model reads (response) and the fix flags and bounds the inversion
// read (fitting). Both empty until a run has taken them. Never stored.
struct ResultBasisImage {
  std::vector<std::uint8_t> response;
  std::vector<std::uint8_t> fitting;
};

struct SoundingRecord {
  // State words (36 bytes when stored).
  float LogMisfit = 0;
  float PercentMisfit = 0;
  float SecondMisfit = 0;
  float EquivalenceMaxDepth = 0;
  Logical SyntheticsValid;
  Logical InversionValid;
  Logical EquivalenceValid;
  Logical Saved;
  Logical UseSecondMisfit;

  SoundingData D;
  LayerModel M;

  // Results.
  FArray<float> SVOLT;   // (PointCount, ValueCount) calculated response
  FArray<float> RESOLV;  // packed resolution matrix, (i,j) i<=j at j(j-1)/2+i
  FArray<float> EQUIVA;  // (2 ParameterCount, ParameterCount)
  FArray<float> PARMIN;
  FArray<float> PARMAX;
  FArray<float> ZNMIN;  // (LayerCount), entries 1..LayerCount-1 used
  FArray<float> ZNMAX;
  FArray<float> ERER;  // (2 ParameterCount)

  ResultBasisImage Basis;  // what the results above were computed from
};

// Byte images (little-endian) of the stored blocks.
void PackStateWords(const SoundingRecord& r, std::uint8_t out[kStateWordsBytes]);
void UnpackStateWords(const std::uint8_t in[kStateWordsBytes], SoundingRecord& r);
// Packing starts from H.RawImage so reserved bytes are carried; unpacking keeps the image.
void PackDataHeader(const SoundingDataHeader& h, std::uint8_t out[kDataHeaderBytes]);
void UnpackDataHeader(const std::uint8_t in[kDataHeaderBytes], SoundingDataHeader& h);
void PackModelHeader(const LayerModel& m, std::uint8_t out[kModelHeaderBytes]);
void UnpackModelHeader(const std::uint8_t in[kModelHeaderBytes], LayerModel& m);

// Data-type families, by the 20-character name.
bool IsMaxMinType(const DataTypeName& t);  // the three coil configurations
bool IsEmConductivityType(const DataTypeName& t);
bool IsMtType(const DataTypeName& t);   // "Magnetotelluric Data"
bool IsTemType(const DataTypeName& t);  // the six TEM names
bool IsDcType(const DataTypeName& t);   // everything else

// (Re-)dimensions the data arrays from the header counts (free, then
// allocate; negative extents count as 0). Returns 0 or a non-zero status.
int AllocateDataArrays(SoundingData& d);
// PAR, PARU, PARD, LFIX, LMTP to ParameterCount (recomputed from the counts).
int AllocateModelArrays(LayerModel& m);
// SVOLT to (PointCount, ValueCount) of the given data.
int AllocateSynthetics(SoundingRecord& r, const SoundingDataHeader& h);

// The equivalence results no longer describe the model: EquivalenceValid
// FALSE and EquivalenceMaxDepth 0 (the deepest interface an analysis of this
// model found; it is saved with the sounding, so none may outlive its analysis).
void DropEquivalenceResults(SoundingRecord& r);
// The model or the data changed, or a run ended without a fit: InversionValid
// FALSE (the resolution matrix belongs to another model) and the equivalence
// results dropped as above.
void DropInversionResults(SoundingRecord& r);

// r's results become those of `from`: the validity words, the misfits, the
// equivalence depth, SVOLT, the inversion and equivalence arrays, and the
// image of what they were computed from (Basis). r's data part, model, Saved
// and UseSecondMisfit stay. The arrays are copied (std::bad_alloc may follow).
void CopyResults(const SoundingRecord& from, SoundingRecord& r);

// The SM copy rule: sm's data part becomes a view of s's (the whole header
// copied, the 17 arrays sharing s's storage). sm's state, model and results
// are untouched.
void CopyDataPartToSmooth(const SoundingRecord& s, SoundingRecord& sm);

// Fills s with the default sounding (22 Schlumberger points with voltage and
// current, seven layers of 15 ohm-m) and sm's state and model words. Does not
// find the Schlumberger segments nor make the SM copy: the caller does both.
// Returns 0, or non-zero when an allocation failed.
int BuildDefaultSounding(SoundingRecord& s, SoundingRecord& sm);
