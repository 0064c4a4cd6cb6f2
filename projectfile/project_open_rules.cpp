#include "projectfile/project_open_rules.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/string_library.h"
#include "graphs/graph_frame_image.h"
#include "projectfile/project_file_command.h"

void SetViewFlagsAfterOpen(ViewFlagsRecord& flags, const SoundingRecord& s, bool startupReload) {
  const DataTypeName& type = s.D.H.DataType;
  if (IsMaxMinType(type) || IsMtType(type)) {
    flags.ShowVoltage = false;
    flags.LinearTimeScale = false;
    flags.LMODONDAT = false;
  } else if (type == "Central Loop TEM" || type == "Coincident Loop TEM" || type == "Fixed Loop TEM") {
    flags.LMODONDAT = false;
  } else if (!startupReload || s.M.ValuesPerLayer >= 2) {
    flags.ShowVoltage = false;
    flags.LinearTimeScale = false;
  }
}

bool GraphFrameUnusable(const GraphFrame& f) {
  if (f.LengthX == 0 || f.LengthY == 0) return true;
  std::uint8_t image[kGraphFrameBytes];
  PackGraphFrame(f, image);
  // The reals of the record: the words before the axis counts.
  constexpr int kReals = 20;
  for (int k = 0; k < kReals; ++k) {
    float v;
    std::memcpy(&v, image + 4 * k, 4);
    if (!std::isfinite(v)) return true;
  }
  return false;
}

RescaleAfterOpen RescaleNeededAfterOpen(const DataGraphFrames& dataFrames,
                                        const ModelGraphFrames& modelFrames, int valuesPerLayer,
                                        Logical viewModelOnData, Logical fileModelOnData) {
  if (GraphFrameUnusable(dataFrames[0]) || GraphFrameUnusable(modelFrames[0]))
    return kFindSegmentsRescaleAndLayout;
  if (static_cast<bool>(viewModelOnData) != static_cast<bool>(fileModelOnData)) return kRescaleAndLayout;
  // A file saved while the IP panel had not been laid out.
  if (valuesPerLayer >= 2 && (modelFrames[1].LengthX == 0 || modelFrames[1].LengthY == 0))
    return kRescaleAndLayout;
  return kKeepStoredLayout;
}

std::string StartupProjectBaseName(std::string_view startupProjectName) {
  std::string name(startupProjectName);
  BlankNonPrinting(name);
  return PlainProjectBaseName(name);
}
