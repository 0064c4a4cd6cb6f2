/*
 * Applies what the shell does to the view after a project file is opened or reloaded at start-up:
 * which display flags S's data type switches off, how much of the stored graph layout must be
 * redone, and the cleaned base name of the start-up project. The three functions share no state
 * and need no call order.
 */
#include "projectfile/project_open_rules.h"

#include "core/string_library.h"
#include "graphs/unusable_frames.h"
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

RescaleAfterOpen RescaleNeededAfterOpen(const SoundingRecord& s, const SoundingRecord& sm,
                                        const DataGraphFrames& dataFrames,
                                        const ModelGraphFrames& modelFrames, Logical viewModelOnData,
                                        Logical fileModelOnData) {
  const unsigned unusable = UnusableFrames(s, sm, dataFrames, modelFrames);
  // A bad first frame wins over everything else, even when a second frame is unusable too.
  if (unusable & (kDataFrame1Bit | kModelFrame1Bit)) return kFindSegmentsRescaleAndLayout;
  if (unusable != 0) return kRescaleAndLayout;
  // Compared as bools, so any two nonzero Logical values count as the same choice.
  if (static_cast<bool>(viewModelOnData) != static_cast<bool>(fileModelOnData)) return kRescaleAndLayout;
  return kKeepStoredLayout;
}

std::string StartupProjectBaseName(std::string_view startupProjectName) {
  std::string name(startupProjectName);
  BlankControlCharacters(name);
  return PlainProjectBaseName(name);
}
