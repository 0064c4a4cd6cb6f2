#include "projectfile/project_open_rules.h"

#include "core/string_library.h"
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

RescaleAfterOpen RescaleNeededAfterOpen(const DataGraphFrames& dataFrames,
                                        const ModelGraphFrames& modelFrames, int valuesPerLayer,
                                        Logical viewModelOnData, Logical fileModelOnData) {
  const GraphFrame& d = dataFrames[0];
  const GraphFrame& m = modelFrames[0];
  if (d.LengthX == 0 || d.LengthY == 0 || m.LengthX == 0 || m.LengthY == 0)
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
