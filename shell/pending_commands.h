#pragma once
// Stand-ins for the routines of subsystems that this build does not hold yet:
// the sounding and model editors, the graph interaction and well-log window,
// the imports and exports, and the printed reports. Each one leaves the document as it is, sets the
// cancelled flag where the routine has one (so the calling command ends as if
// the user had cancelled), and writes one line to the trace file naming itself.
// The mouse handlers write nothing for moves (one line per move would flood the
// trace file). They live in namespace pending so the real routines can arrive
// under their own names without a clash.

#include "core/logical.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"
#include "kit/kit.h"

namespace pending {

// ---- Sounding and model editors -------------------------------------------------------

// ---- Graph interaction, view properties and well log ----------------------------------
void ViewPropertiesDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames, Logical& cancelled);
void ComputeWellLogRanges(WellLogGraphFrames& frames);
void DrawWellLogWindow(WellLogGraphFrames& frames);
void ClearWellLogSegments();
void SetModelFromWellLog(SoundingRecord& s);
void PrintWellLog(WellLogGraphFrames& frames);

// ---- Sounding data import and export --------------------------------------------------
void ImportFlatResistivityData(SoundingRecord& s, Logical& cancelled);
void ImportFlatResistivityIpData(SoundingRecord& s, Logical& cancelled);
void ImportFlatMaxMinData(SoundingRecord& s, Logical& cancelled);
void ImportFlatEmConductivityData(SoundingRecord& s, Logical& cancelled);
void ImportFlatMtData(SoundingRecord& s, Logical& cancelled);
void ImportEdiFile(SoundingRecord& s, Logical& cancelled);
void ImportEmiMtFile(SoundingRecord& s, Logical& cancelled);
void ImportTblMtFile(SoundingRecord& s, Logical& cancelled);
void ImportFlatTemData(SoundingRecord& s, Logical& cancelled);
void AscioTEM(SoundingRecord& s, Logical& cancelled);
void ImportFlatModelFile(SoundingRecord& s, Logical& cancelled);
void ImportFlatWellLogFile(Logical& cancelled);
void WriteFlatDataFile(SoundingRecord& r, float noisePercent, bool synthetic);
void WriteFlatModelFile(SoundingRecord& r);
void WriteEquivalentModelsFile(SoundingRecord& s);
void WriteWellLogModelFile();

// ---- Printed reports ----------------------------------------------------------------------
void PrintCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                  ModelGraphFrames& modelFrames);

}  // namespace pending
