#pragma once
// A picture of records taken field by field, to prove that a cancel or a
// failure changed nothing: every header byte, flag, misfit and array (extents
// and bits, so a NaN equals itself), each under its own name. Comparing two
// pictures names what changed and where: "S.D.VOLTS(7,1)", "S.D.H byte 68",
// "S.Saved: 1 now 0".

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/sounding_record.h"
#include "core/well_log_record.h"

namespace recordsnap {

struct Field {
  std::string name;
  std::string bytes;     // the field's bits; the text itself for a text field
  int elementBytes = 0;  // array element size; 0 for a byte image; -1 for a text shown whole
  int n1 = 0, n2 = 0;    // array extents
  bool operator==(const Field&) const = default;
};

struct Snapshot {
  std::vector<Field> fields;

  void AddText(std::string name, std::string text) {
    fields.push_back({std::move(name), std::move(text), -1});
  }
  void AddBytes(std::string name, const void* p, std::size_t n) {
    fields.push_back({std::move(name), std::string(static_cast<const char*>(p), n), 0});
  }
  template <typename T>
  void AddArray(std::string name, const FArray<T>& a) {
    Field f{std::move(name), {}, static_cast<int>(sizeof(T)), a.extent1(), a.extent2()};
    if (!a.allocated()) f.n1 = f.n2 = -1;  // never allocated differs from allocated empty
    if (a.size() > 0)
      f.bytes.assign(reinterpret_cast<const char*>(a.data()), sizeof(T) * static_cast<std::size_t>(a.size()));
    fields.push_back(std::move(f));
  }
  void Append(const Snapshot& other) {
    fields.insert(fields.end(), other.fields.begin(), other.fields.end());
  }
  // The stored bits (or text) of a field; "" when there is no such field.
  std::string Get(std::string_view name) const {
    for (const Field& f : fields)
      if (f.name == name) return f.bytes;
    return "";
  }
  bool operator==(const Snapshot&) const = default;
};

inline std::string Value(float v) {
  std::ostringstream o;
  o << std::setprecision(9) << v;
  return o.str();
}
inline std::string Value(Logical v) { return std::to_string(v.word()); }

// A data part under `prefix` (e.g. "S.D."): the header bytes ("S.D.H") and
// every array.
inline Snapshot Of(const SoundingData& d, const std::string& prefix = "D.") {
  Snapshot out;
  std::uint8_t head[kDataHeaderBytes];
  PackDataHeader(d.H, head);
  out.AddBytes(prefix + "H", head, sizeof head);
  const std::string& dp = prefix;
  out.AddArray(dp + "TIME", d.TIME);
  out.AddArray(dp + "VOLTS", d.VOLTS);
  out.AddArray(dp + "UVOLTS", d.UVOLTS);
  out.AddArray(dp + "AMPS", d.AMPS);
  out.AddArray(dp + "RAMP", d.RAMP);
  out.AddArray(dp + "FREQ", d.FREQ);
  out.AddArray(dp + "AREA", d.AREA);
  out.AddArray(dp + "TSHIFT", d.TSHIFT);
  out.AddArray(dp + "ShiftFactors", d.ShiftFactors);
  out.AddArray(dp + "ShiftSegmentStarts", d.ShiftSegmentStarts);
  out.AddArray(dp + "NTURNS", d.NTURNS);
  out.AddArray(dp + "NSET", d.NSET);
  out.AddArray(dp + "SweepIntegerA", d.SweepIntegerA);
  out.AddArray(dp + "SweepIntegerB", d.SweepIntegerB);
  out.AddArray(dp + "KCALC", d.KCALC);
  out.AddArray(dp + "LMASK", d.LMASK);
  out.AddArray(dp + "LOGDAT", d.LOGDAT);
  return out;
}

// The whole record under `prefix` (e.g. "S."): the data part as above, the
// model header, the misfits and state flags one by one (the whole of the
// stored state words), and every array of the model and the results.
inline Snapshot Of(const SoundingRecord& s, const std::string& prefix = "") {
  Snapshot out = Of(s.D, prefix + "D.");
  std::uint8_t model[kModelHeaderBytes];
  PackModelHeader(s.M, model);
  out.AddBytes(prefix + "M header", model, sizeof model);
  out.AddText(prefix + "LogMisfit", Value(s.LogMisfit));
  out.AddText(prefix + "PercentMisfit", Value(s.PercentMisfit));
  out.AddText(prefix + "SecondMisfit", Value(s.SecondMisfit));
  out.AddText(prefix + "EquivalenceMaxDepth", Value(s.EquivalenceMaxDepth));
  out.AddText(prefix + "SyntheticsValid", Value(s.SyntheticsValid));
  out.AddText(prefix + "InversionValid", Value(s.InversionValid));
  out.AddText(prefix + "EquivalenceValid", Value(s.EquivalenceValid));
  out.AddText(prefix + "Saved", Value(s.Saved));
  out.AddText(prefix + "UseSecondMisfit", Value(s.UseSecondMisfit));
  const std::string mp = prefix + "M.";
  out.AddArray(mp + "PAR", s.M.PAR);
  out.AddArray(mp + "PARU", s.M.PARU);
  out.AddArray(mp + "PARD", s.M.PARD);
  out.AddArray(mp + "LFIX", s.M.LFIX);
  out.AddArray(mp + "LMTP", s.M.LMTP);
  out.AddArray(prefix + "SVOLT", s.SVOLT);
  out.AddArray(prefix + "RESOLV", s.RESOLV);
  out.AddArray(prefix + "EQUIVA", s.EQUIVA);
  out.AddArray(prefix + "PARMIN", s.PARMIN);
  out.AddArray(prefix + "PARMAX", s.PARMAX);
  out.AddArray(prefix + "ZNMIN", s.ZNMIN);
  out.AddArray(prefix + "ZNMAX", s.ZNMAX);
  out.AddArray(prefix + "ERER", s.ERER);
  return out;
}

inline Snapshot Of(const WellLogRecord& w, const std::string& prefix = "") {
  Snapshot out;
  out.AddText(prefix + "WellName", w.WellName.str());
  out.AddText(prefix + "SampleCount", std::to_string(w.SampleCount));
  out.AddText(prefix + "SegmentCount", std::to_string(w.SegmentCount));
  out.AddText(prefix + "SegmentCapacity", std::to_string(w.SegmentCapacity));
  out.AddText(prefix + "StopAtDepthReversal", Value(w.StopAtDepthReversal));
  out.AddArray(prefix + "WellResistivity", w.WellResistivity);
  out.AddArray(prefix + "WellDepth", w.WellDepth);
  out.AddArray(prefix + "CumulativeConductance", w.CumulativeConductance);
  out.AddArray(prefix + "CumulativeResistance", w.CumulativeResistance);
  out.AddArray(prefix + "SegmentBoundaries", w.SegmentBoundaries);
  return out;
}

// The fields whose names start with `prefix` (e.g. "D." for the data part).
inline Snapshot Only(const Snapshot& s, std::string_view prefix) {
  Snapshot out;
  for (const Field& f : s.fields)
    if (std::string_view(f.name).starts_with(prefix)) out.fields.push_back(f);
  return out;
}

// Where one field differs from its earlier picture.
inline std::string Describe(const Field& was, const Field& now) {
  if (was.elementBytes < 0) return was.name + ": \"" + was.bytes + "\" now \"" + now.bytes + "\"";
  if (was.n1 != now.n1 || was.n2 != now.n2 || was.elementBytes != now.elementBytes)
    return was.name + " extents " + std::to_string(was.n1) + "x" + std::to_string(was.n2) + " now " +
           std::to_string(now.n1) + "x" + std::to_string(now.n2);
  std::size_t k = 0;
  while (k < was.bytes.size() && k < now.bytes.size() && was.bytes[k] == now.bytes[k]) ++k;
  if (was.elementBytes == 0) return was.name + " byte " + std::to_string(k);
  const int e = static_cast<int>(k) / was.elementBytes;  // 0-based element
  if (was.n2 <= 1) return was.name + "(" + std::to_string(e + 1) + ")";
  return was.name + "(" + std::to_string(e % was.n1 + 1) + "," + std::to_string(e / was.n1 + 1) + ")";
}

// What changed from `before` to `after`, field by field (the first difference in
// each), one per line; "" when nothing did.
inline std::string Changed(const Snapshot& before, const Snapshot& after) {
  std::string out;
  auto note = [&out](const std::string& line) { out += (out.empty() ? "" : "\n") + line; };
  for (const Field& was : before.fields) {
    const Field* now = nullptr;
    for (const Field& f : after.fields)
      if (f.name == was.name) now = &f;
    if (!now) {
      note(was.name + " missing");
    } else if (!(*now == was)) {
      note(Describe(was, *now));
    }
  }
  for (const Field& f : after.fields) {
    bool known = false;
    for (const Field& b : before.fields) known = known || b.name == f.name;
    if (!known) note(f.name + " added");
  }
  return out;
}

}  // namespace recordsnap
