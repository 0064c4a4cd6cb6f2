#include "exchange/flat_model_import.h"

#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "core/ui/messages.h"
#include "exchange/exchange_state.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_row_source.h"

namespace {

enum { kDistance = 0, kValue = 1, kIp = 2 };

// What one row does to the model being read; k is the layers accepted so far.
enum class LayerRow { kSkip, kLayer, kLastLayer };

// A row before the first layer whose layer value is no number (a word, not
// "nan" or "1e39"): a heading, such as the data-set line of the program's own
// model export, whose other columns may hold numbers.
bool Heading(const FlatRow& row) { return !row.wideNumber[kValue]; }

LayerRow ClassifyLayerRow(const FlatRow& row, int k, bool depthsGiven, float previousDistance) {
  if (row.kind == FlatRowKind::kFull) {
    // Before the first layer a heading is passed over; a row whose layer value
    // is a number, or a number no model holds, is a layer (refused by its rule
    // when a word of it does not read).
    if (k == 0 && row.anyFailed()) return Heading(row) ? LayerRow::kSkip : LayerRow::kLayer;
    const bool distanceFailed = row.failed[kDistance];
    const bool valueFailed = row.failed[kValue] || row.failed[kIp];
    if (depthsGiven && k + 1 > 1 && !(row.value[kDistance] > previousDistance)) return LayerRow::kLastLayer;
    if (!valueFailed && distanceFailed) return LayerRow::kLastLayer;
    return LayerRow::kLayer;
  }
  // A short row after the first layer with a value: the half-space (one that
  // is not positive refuses the model).
  if (k >= 1 && row.present[kValue] && !row.failed[kValue]) return LayerRow::kLastLayer;
  return LayerRow::kSkip;
}

// Why a layer row gives a value a model cannot hold, by the model editor's
// rule: a resistivity (conductivity) and, where the layer is not the last, a
// thickness (depth) that is not positive, or whose word is not a number; IP
// values take any value. "" when it holds.
// The first layer's row is taken only when every chosen word of it is a
// number (first): the word that is not one is named even where it would not
// be used.
std::string LayerRowFault(const FlatRow& row, bool boundaryUsed, bool conductivity, bool depthsGiven,
                          bool first) {
  const std::string where = " (row " + std::to_string(row.number) + ")";
  const auto check = [&](int column, const char* name) {
    if (row.failed[column]) return std::string(name) + " is not a number" + where;
    const float x = row.value[column];
    return x > 0.0f && std::isfinite(x) ? std::string() : std::string(name) + " must be positive" + where;
  };
  const char* distanceName = depthsGiven ? "Depth" : "Thickness";
  std::string fault = check(kValue, conductivity ? "Conductivity" : "Resistivity");
  if (fault.empty() && boundaryUsed) fault = check(kDistance, distanceName);
  if (fault.empty() && first && row.failed[kDistance])
    fault = std::string(distanceName) + " is not a number" + where;
  if (fault.empty() && first && row.present[kIp] && row.failed[kIp]) fault = "IP is not a number" + where;
  return fault;
}

// Runs the rows; visit(k, row, last) for each layer. Returns the layer count.
template <typename Visit>
int ReadLayers(FlatRowSource& src, const FlatColumnChoice& ch, bool depthsGiven, int limit, Visit visit) {
  int k = 0;
  float previous = 0.0f;
  ForEachFlatRow(src, ch, [&](const FlatRow& row) {
    if (k >= limit) return false;
    const LayerRow what = ClassifyLayerRow(row, k, depthsGiven, previous);
    if (what == LayerRow::kSkip) return true;
    ++k;
    previous = row.value[kDistance];
    const bool last = what == LayerRow::kLastLayer || k == limit;
    visit(k, row, last);
    return !last;
  });
  return k;
}

}  // namespace

Logical FlatModelFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool depthsGiven,
                            const std::string& name, SoundingRecord& s) {
  const int vpl = s.M.ValuesPerLayer == 2 ? 2 : 1;
  FlatColumnChoice ch = choice;
  ch.count = 3;
  if (vpl != 2) ch.column[kIp] = 0;
  const int layers = FlatNeededColumnsChosen(ch, {kDistance, kValue})
                         ? ReadLayers(src, ch, depthsGiven, 1 << 30, [](int, const FlatRow&, bool) {})
                         : 0;
  if (src.cancelled) return true;
  if (layers == 0) {
    InfoMessage("No layers read from " + name);
    return true;
  }
  LayerModel m;
  m.LayerCount = layers;
  m.ValuesPerLayer = vpl;
  m.ParameterCount = layers - 1 + layers * vpl;
  const int p = m.ParameterCount;
  if (m.PAR.allocate(p) != 0 || m.PARU.allocate(p) != 0 || m.PARD.allocate(p) != 0 ||
      m.LFIX.allocate(p) != 0 || m.LMTP.allocate(p) != 0) {
    src.noMemory = true;
    return true;
  }
  m.LFIX.fill(Logical(false));
  m.LMTP.fill(Logical(false));
  const bool conductivity = s.D.H.DataType == "EM Conductivity Data";
  std::string fault;  // the first value the model cannot hold
  const int stored = ReadLayers(src, ch, depthsGiven, layers, [&](int k, const FlatRow& row, bool last) {
    const bool boundaryUsed = !last && k < layers;
    if (fault.empty()) fault = LayerRowFault(row, boundaryUsed, conductivity, depthsGiven, k == 1);
    m.PAR(k) = row.value[kValue];
    if (vpl == 2 && row.present[kIp] && !row.failed[kIp]) m.PAR(k + layers) = row.value[kIp];
    if (boundaryUsed) m.PAR(layers * vpl + k) = row.value[kDistance];
  });
  if (src.cancelled || stored != layers) return true;
  if (!fault.empty()) {
    InfoMessage("No model read from " + name + ": " + fault);
    return true;
  }
  s.M.LayerCount = m.LayerCount;
  s.M.ValuesPerLayer = m.ValuesPerLayer;
  s.M.ParameterCount = m.ParameterCount;
  s.M.DepthsGiven = depthsGiven;
  s.M.PAR = std::move(m.PAR);
  s.M.PARU = std::move(m.PARU);
  s.M.PARD = std::move(m.PARD);
  s.M.LFIX = std::move(m.LFIX);
  s.M.LMTP = std::move(m.LMTP);
  return false;
}

Logical FlatModelFromText(std::string_view text, const FlatColumnChoice& choice, bool depthsGiven,
                          const std::string& name, SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatModelFromSource(src, choice, depthsGiven, name, s);
}

void ImportFlatModelFile(SoundingRecord& s, Logical& status) {
  status = true;
  const bool conductivity = s.D.H.DataType == "EM Conductivity Data";
  const bool hasIp = s.M.ValuesPerLayer == 2;
  const char* label = conductivity ? "Flat ASCII Conductivity Model File"
                      : hasIp      ? "Flat ASCII Resistivity/IP Model File"
                                   : "Flat ASCII Resistivity Model File";
  std::string path;
  if (!ChooseFlatImportFile(std::string(label) + "|*.MDL|", label, path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  Logical depthsGiven = s.M.DepthsGiven;
  if (GTCOLSMOD(c, FlatModelIpColumn, depthsGiven, hasIp, conductivity, path) != 0) return;
  FlatColumnChoice ch;
  ch.column = {c.DistanceColumn, c.ModelResistColumn, FlatModelIpColumn, 0, 0};
  ch.count = 3;
  ch.firstRow = c.FirstRow;
  ch.lastRow = c.LastRow;
  FlatRowSource src;
  if (OpenFlatRowSource(path, 2, src) != 0) return;
  // The model's own messages name what went wrong; a cancel or a lack of
  // memory is reported here.
  try {
    status = FlatModelFromSource(src, ch, static_cast<bool>(depthsGiven), FlatBaseName(path), s);
  } catch (const std::bad_alloc&) {
    src.noMemory = true;
    status = true;
  }
  EndImportProgress(src.progress);
  if (src.noMemory) InfoMessage("Cannot allocate data arrays");
}
