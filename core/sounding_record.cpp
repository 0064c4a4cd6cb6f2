/*
 * Turns the record's three stored blocks into fixed little-endian byte images and back, and sorts
 * data types into families by name. It also sizes the data, model and synthetic arrays from the
 * header counts, clears or copies results, and makes the smooth record's data a view of the
 * sounding's. It can also fill both records with a built-in default sounding. Each Pack/Unpack
 * pair uses the same offsets, so an image that is unpacked and packed again keeps every byte. The
 * header counts must be set before the Allocate functions are called, because the extents come
 * from them.
 */
#include "core/sounding_record.h"

#include "core/byte_image.h"

// Four reals, then five logicals, at 4 bytes each: 36 bytes in all.
void PackStateWords(const SoundingRecord& r, std::uint8_t out[kStateWordsBytes]) {
  PutReal(out + 0, r.LogMisfit);
  PutReal(out + 4, r.PercentMisfit);
  PutReal(out + 8, r.SecondMisfit);
  PutReal(out + 12, r.EquivalenceMaxDepth);
  PutLogical(out + 16, r.SyntheticsValid);
  PutLogical(out + 20, r.InversionValid);
  PutLogical(out + 24, r.EquivalenceValid);
  PutLogical(out + 28, r.Saved);
  PutLogical(out + 32, r.UseSecondMisfit);
}

void UnpackStateWords(const std::uint8_t in[kStateWordsBytes], SoundingRecord& r) {
  r.LogMisfit = GetReal(in + 0);
  r.PercentMisfit = GetReal(in + 4);
  r.SecondMisfit = GetReal(in + 8);
  r.EquivalenceMaxDepth = GetReal(in + 12);
  r.SyntheticsValid = GetLogical(in + 16);
  r.InversionValid = GetLogical(in + 20);
  r.EquivalenceValid = GetLogical(in + 24);
  r.Saved = GetLogical(in + 28);
  r.UseSecondMisfit = GetLogical(in + 32);
}

void PackDataHeader(const SoundingDataHeader& h, std::uint8_t out[kDataHeaderBytes]) {
  // Start from the last image read, so the bytes that no field covers (80–99, 132–151, 156–159,
  // 164–171, 292–331) go out unchanged; each field then overwrites its own slot.
  std::memcpy(out, h.RawImage.data(), kDataHeaderBytes);
  PutText(out + 0, h.SoundingName);
  PutText(out + 24, h.DataType);
  PutText(out + 44, h.SystemName);
  PutInt32(out + 64, h.ValueCount);
  PutInt32(out + 68, h.PointCount);
  PutInt32(out + 72, h.AbscissaRows);
  PutInt32(out + 76, h.SweepCount);
  PutReal(out + 100, h.Easting);
  PutReal(out + 104, h.Northing);
  PutReal(out + 108, h.Elevation);
  PutReal(out + 112, h.Azimuth);
  PutReal(out + 116, h.LoopSize[0]);
  PutReal(out + 120, h.LoopSize[1]);
  PutReal(out + 124, h.CoilLocation[0]);
  PutReal(out + 128, h.CoilLocation[1]);
  PutReal(out + 152, h.DipoleLength);
  PutLogical(out + 160, h.TemImportFlag);
  PutLogical(out + 172, h.VoltageCurrentData);
  PutLogical(out + 176, h.UseMasks);
  PutInt32(out + 180, h.ShiftCount);
  PutText(out + 184, h.ValueUnits);
  PutText(out + 194, h.LengthUnits);
  PutInt32(out + 204, h.SoundingMode);
  PutInt32(out + 208, h.FrameCount);
  PutText(out + 212, h.ReferenceLabel);
  PutText(out + 244, h.RotationLabel);
  PutReal(out + 260, h.StaticShift);
  PutText(out + 264, h.IpUnits);
  PutText(out + 274, h.VoltageUnits);
  PutInt32(out + 284, h.SurveyDate);
  PutReal(out + 288, h.SurveyTime);
  PutInt32(out + 332, h.ShiftReference);
  PutInt32(out + 336, h.ShiftTarget);
}

void UnpackDataHeader(const std::uint8_t in[kDataHeaderBytes], SoundingDataHeader& h) {
  // The whole image is kept first, so a later PackDataHeader writes the reserved bytes back as
  // they were read.
  std::memcpy(h.RawImage.data(), in, kDataHeaderBytes);
  GetText(in + 0, h.SoundingName);
  GetText(in + 24, h.DataType);
  GetText(in + 44, h.SystemName);
  h.ValueCount = GetInt32(in + 64);
  h.PointCount = GetInt32(in + 68);
  h.AbscissaRows = GetInt32(in + 72);
  h.SweepCount = GetInt32(in + 76);
  h.Easting = GetReal(in + 100);
  h.Northing = GetReal(in + 104);
  h.Elevation = GetReal(in + 108);
  h.Azimuth = GetReal(in + 112);
  h.LoopSize = {GetReal(in + 116), GetReal(in + 120)};
  h.CoilLocation = {GetReal(in + 124), GetReal(in + 128)};
  h.DipoleLength = GetReal(in + 152);
  h.TemImportFlag = GetLogical(in + 160);
  h.VoltageCurrentData = GetLogical(in + 172);
  h.UseMasks = GetLogical(in + 176);
  h.ShiftCount = GetInt32(in + 180);
  GetText(in + 184, h.ValueUnits);
  GetText(in + 194, h.LengthUnits);
  h.SoundingMode = GetInt32(in + 204);
  h.FrameCount = GetInt32(in + 208);
  GetText(in + 212, h.ReferenceLabel);
  GetText(in + 244, h.RotationLabel);
  h.StaticShift = GetReal(in + 260);
  GetText(in + 264, h.IpUnits);
  GetText(in + 274, h.VoltageUnits);
  h.SurveyDate = GetInt32(in + 284);
  h.SurveyTime = GetReal(in + 288);
  h.ShiftReference = GetInt32(in + 332);
  h.ShiftTarget = GetInt32(in + 336);
}

void PackModelHeader(const LayerModel& m, std::uint8_t out[kModelHeaderBytes]) {
  PutInt32(out + 0, m.LayerCount);
  PutInt32(out + 4, m.ValuesPerLayer);
  PutInt32(out + 8, m.ParameterCount);
  // Bytes 12–23 are copied verbatim and never read as values.
  std::memcpy(out + 12, m.Reserved12.data(), 12);
  PutLogical(out + 24, m.OccamFlag);
  PutLogical(out + 28, m.DepthsGiven);
}

void UnpackModelHeader(const std::uint8_t in[kModelHeaderBytes], LayerModel& m) {
  m.LayerCount = GetInt32(in + 0);
  m.ValuesPerLayer = GetInt32(in + 4);
  m.ParameterCount = GetInt32(in + 8);
  std::memcpy(m.Reserved12.data(), in + 12, 12);
  m.OccamFlag = GetLogical(in + 24);
  m.DepthsGiven = GetLogical(in + 28);
}

bool IsMaxMinType(const DataTypeName& t) {
  // Only these exact names count as coil configurations; any other text falls through to IsDcType.
  return t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial";
}
bool IsEmConductivityType(const DataTypeName& t) { return t == "EM Conductivity Data"; }
bool IsMtType(const DataTypeName& t) { return t == "Magnetotelluric Data"; }
bool IsTemType(const DataTypeName& t) {
  return t == "Central Loop TEM" || t == "Coincident Loop TEM" || t == "Fixed Loop TEM" ||
         t == "Fixed Loop Radial H" || t == "Cicular Loop Rad. H" || t == "Fixed Loop Horiz. H";
}
bool IsDcType(const DataTypeName& t) {
  // DC is the fallback family: any name outside the four named families counts as DC.
  return !IsMaxMinType(t) && !IsEmConductivityType(t) && !IsMtType(t) && !IsTemType(t);
}

int AllocateDataArrays(SoundingData& d) {
  const auto& h = d.H;
  // With voltage and current columns VOLTS gets two more columns. For example, ValueCount 1 gives
  // 3 columns (value, voltage, current), as in the default sounding.
  const int vc = static_cast<bool>(h.VoltageCurrentData) ? h.ValueCount + 2 : h.ValueCount;
  int st = 0;
  // The statuses are OR-ed, so every allocation is still attempted after a failure; a non-zero
  // result does not say which array failed.
  st |= d.TIME.allocate(h.PointCount, h.AbscissaRows);
  st |= d.VOLTS.allocate(h.PointCount, vc);
  st |= d.UVOLTS.allocate(h.PointCount, h.ValueCount);
  st |= d.LMASK.allocate(h.PointCount, h.ValueCount);
  st |= d.LOGDAT.allocate(h.ValueCount);
  // All ten per-sweep arrays take the same extent, SweepCount.
  for (auto* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) st |= a->allocate(h.SweepCount);
  for (auto* a : {&d.NTURNS, &d.NSET, &d.SweepIntegerA, &d.SweepIntegerB, &d.KCALC})
    st |= a->allocate(h.SweepCount);
  st |= d.ShiftFactors.allocate(h.ShiftCount);
  st |= d.ShiftSegmentStarts.allocate(h.ShiftCount);
  return st;
}

int AllocateModelArrays(LayerModel& m) {
  // For example, 7 layers with 1 value each gives 7 + 6 = 13, as in the default sounding. With
  // LayerCount 0 the formula gives -1, which is clamped to 0.
  m.ParameterCount = m.ValuesPerLayer * m.LayerCount + m.LayerCount - 1;
  if (m.ParameterCount < 0) m.ParameterCount = 0;
  int st = 0;
  st |= m.PAR.allocate(m.ParameterCount);
  st |= m.PARU.allocate(m.ParameterCount);
  st |= m.PARD.allocate(m.ParameterCount);
  st |= m.LFIX.allocate(m.ParameterCount);
  st |= m.LMTP.allocate(m.ParameterCount);
  return st;
}

int AllocateSynthetics(SoundingRecord& r, const SoundingDataHeader& h) {
  // The extent comes from the header passed in, not from r's own, so the smooth record can be
  // sized from the sounding's header.
  return r.SVOLT.allocate(h.PointCount, h.ValueCount);
}

void DropEquivalenceResults(SoundingRecord& r) {
  r.EquivalenceValid = false;
  r.EquivalenceMaxDepth = 0.0f;
}

void DropInversionResults(SoundingRecord& r) {
  r.InversionValid = false;
  // Equivalence results are cleared with the inversion flag, so no equivalence result is left
  // valid once the inversion is invalid.
  DropEquivalenceResults(r);
}

void CopyResults(const SoundingRecord& from, SoundingRecord& r) {
  r.LogMisfit = from.LogMisfit;
  r.PercentMisfit = from.PercentMisfit;
  r.SecondMisfit = from.SecondMisfit;
  r.EquivalenceMaxDepth = from.EquivalenceMaxDepth;
  r.SyntheticsValid = from.SyntheticsValid;
  r.InversionValid = from.InversionValid;
  r.EquivalenceValid = from.EquivalenceValid;
  r.SVOLT = from.SVOLT;
  r.RESOLV = from.RESOLV;
  r.EQUIVA = from.EQUIVA;
  r.PARMIN = from.PARMIN;
  r.PARMAX = from.PARMAX;
  r.ZNMIN = from.ZNMIN;
  r.ZNMAX = from.ZNMAX;
  r.ERER = from.ERER;
  r.Basis = from.Basis;
}

void CopyDataPartToSmooth(const SoundingRecord& s, SoundingRecord& sm) {
  const SoundingData& a = s.D;
  SoundingData& b = sm.D;
  // The header is copied by value, RawImage included. The arrays below share storage with S rather
  // than being copied.
  b.H = a.H;
  b.TIME.shareWith(a.TIME);
  b.VOLTS.shareWith(a.VOLTS);
  b.UVOLTS.shareWith(a.UVOLTS);
  b.AMPS.shareWith(a.AMPS);
  b.RAMP.shareWith(a.RAMP);
  b.FREQ.shareWith(a.FREQ);
  b.AREA.shareWith(a.AREA);
  b.TSHIFT.shareWith(a.TSHIFT);
  b.ShiftFactors.shareWith(a.ShiftFactors);
  b.ShiftSegmentStarts.shareWith(a.ShiftSegmentStarts);
  b.NTURNS.shareWith(a.NTURNS);
  b.NSET.shareWith(a.NSET);
  b.SweepIntegerA.shareWith(a.SweepIntegerA);
  b.SweepIntegerB.shareWith(a.SweepIntegerB);
  b.KCALC.shareWith(a.KCALC);
  b.LMASK.shareWith(a.LMASK);
  b.LOGDAT.shareWith(a.LOGDAT);
}

namespace {
// One sample point: ab2 and mn go to TIME rows 1 and 2, and rho, volts and amps go to VOLTS
// columns 1 to 3.
struct DefaultPoint {
  float ab2, mn, rho, volts, amps;
};
// AB/2 rises through the table. At 10, 40, 200 and 500 it repeats with the next MN spacing, so
// neighbouring MN segments overlap by one spacing.
constexpr DefaultPoint kDefaultPoints[22] = {
    {4, 0.8f, 159.9f, 72, 28},      {5, 0.8f, 84.5f, 26, 30},        {7, 0.8f, 68.5f, 10, 28},
    {10, 0.8f, 61.6f, 4.4f, 28},    {10, 1.5f, 58, 7.8f, 28},        {15, 1.5f, 74.4f, 3.8f, 24},
    {20, 1.5f, 73.2f, 1.75f, 20},   {30, 1.5f, 98.7f, 1.1f, 21},     {40, 1.5f, 100.5f, 0.6f, 20},
    {40, 7.6f, 81.9f, 2.5f, 20},    {50, 7.6f, 85.6f, 3.25f, 39},    {70, 7.6f, 89, 2.6f, 59},
    {100, 7.6f, 94.1f, 1.14f, 50},  {150, 7.6f, 69.7f, 0.3f, 40},    {200, 7.6f, 49.6f, 0.15f, 50},
    {200, 30.3f, 48.7f, 0.59f, 50}, {300, 30.3f, 36.7f, 0.205f, 52}, {400, 30.3f, 26.2f, 0.095f, 60},
    {500, 30.3f, 20.9f, 0.05f, 62}, {500, 90.9f, 25.4f, 0.12f, 61},  {700, 90.9f, 27.6f, 0.11f, 101},
    {909, 90.9f, 37, 0.09f, 104},
};
}  // namespace

int BuildDefaultSounding(SoundingRecord& s, SoundingRecord& sm) {
  // Must equal the number of entries in kDefaultPoints, because the fill loop reads entries 1..np.
  constexpr int np = 22;
  LayerModel& m = s.M;
  m.LayerCount = 7;
  m.ValuesPerLayer = 1;
  // Set directly to what AllocateModelArrays would compute: 7·1 + 7 − 1 = 13.
  m.ParameterCount = 13;

  int st = 0;
  SoundingData& d = s.D;
  // TIME has two rows per point (AB/2 and MN). VOLTS has 1 + 2 columns because VoltageCurrentData
  // is set below.
  st |= d.TIME.allocate(np, 2);
  st |= d.VOLTS.allocate(np, 3);
  st |= s.SVOLT.allocate(np, 1);
  st |= d.UVOLTS.allocate(np, 1);
  st |= d.NSET.allocate(1);
  st |= d.KCALC.allocate(1);
  st |= d.LMASK.allocate(np, 1);
  st |= d.LOGDAT.allocate(1);
  st |= m.PAR.allocate(13);
  st |= m.PARU.allocate(13);
  st |= m.PARD.allocate(13);
  st |= m.LMTP.allocate(13);
  st |= m.LFIX.allocate(13);
  st |= sm.SVOLT.allocate(np, 1);
  // One sweep: its words and no more.
  st |= d.TSHIFT.allocate(1);
  st |= d.AMPS.allocate(1);
  st |= d.RAMP.allocate(1);
  st |= d.FREQ.allocate(1);
  st |= d.AREA.allocate(1);
  st |= d.NTURNS.allocate(1);
  st |= d.SweepIntegerA.allocate(1);
  st |= d.SweepIntegerB.allocate(1);
  // On any failure, return before any value is written; arrays that were already allocated stay
  // allocated.
  if (st != 0) return st;

  SoundingDataHeader& h = d.H;
  h.SoundingName = "Default Data";
  h.DataType = "Schlumberger Array";
  h.SystemName = "Sample Rig";
  h.ValueUnits = "(ohm-m)";
  h.LengthUnits = "(meters)";
  h.ValueCount = 1;
  h.PointCount = np;
  h.AbscissaRows = 2;
  h.SweepCount = 1;
  h.FrameCount = 1;
  h.VoltageCurrentData = true;
  h.UseMasks = true;
  h.ShiftReference = 1;
  h.ShiftTarget = 2;

  d.NTURNS.fill(1);
  // The single sweep ends at the last point, so it covers all 22 points.
  d.NSET(1) = np;
  d.KCALC(1) = 2;
  d.LOGDAT(1) = true;
  d.LMASK.fill(false);
  d.UVOLTS.fill(0.0f);
  for (int i = 1; i <= np; ++i) {
    const DefaultPoint& p = kDefaultPoints[i - 1];
    d.TIME(i, 1) = p.ab2;
    d.TIME(i, 2) = p.mn;
    d.VOLTS(i, 1) = p.rho;
    d.VOLTS(i, 2) = p.volts;
    d.VOLTS(i, 3) = p.amps;
  }

  // Seven layer resistivities of 15 ohm-m, then the six thicknesses 1, 3.5, 5, 10, 75 and 200.
  constexpr float kPar[13] = {15, 15, 15, 15, 15, 15, 15, 1, 3.5f, 5, 10, 75, 200};
  for (int k = 1; k <= 13; ++k) m.PAR(k) = kPar[k - 1];
  m.LFIX.fill(false);
  m.LMTP.fill(false);
  m.OccamFlag = false;
  m.DepthsGiven = false;

  // SyntheticsValid is cleared here by itself, because DropInversionResults only clears the
  // inversion and equivalence words.
  s.SyntheticsValid = false;
  DropInversionResults(s);
  s.UseSecondMisfit = false;
  // The default sounding starts out marked as saved; the smooth record does not.
  s.Saved = true;
  sm.SyntheticsValid = false;
  DropInversionResults(sm);
  sm.UseSecondMisfit = false;
  sm.Saved = false;
  // Only these two model words of sm are set; its LayerCount, parameter arrays and data part are
  // left to the caller.
  sm.M.ValuesPerLayer = 1;
  sm.M.OccamFlag = true;
  return 0;
}
