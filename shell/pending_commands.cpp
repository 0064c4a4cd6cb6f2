#include "shell/pending_commands.h"

#include <string>

#include "shell/trace_file.h"

namespace pending {

namespace {

void Note(const char* routine) {
  TraceLine(std::string(routine) + ": not available in this build; nothing changed");
}

void Cancelled(const char* routine, Logical& cancelled) {
  cancelled = true;
  Note(routine);
}

}  // namespace


void ViewPropertiesDialog(SoundingRecord&, SoundingRecord&, DataGraphFrames&, ModelGraphFrames&,
                          Logical& cancelled) {
  Cancelled("ViewPropertiesDialog", cancelled);
}
void ComputeWellLogRanges(WellLogGraphFrames&) { Note("ComputeWellLogRanges"); }
void DrawWellLogWindow(WellLogGraphFrames&) { Note("DrawWellLogWindow"); }
void ClearWellLogSegments() { Note("ClearWellLogSegments"); }
void SetModelFromWellLog(SoundingRecord&) { Note("SetModelFromWellLog"); }
void PrintWellLog(WellLogGraphFrames&) { Note("PrintWellLog"); }

void ImportFlatResistivityData(SoundingRecord&, Logical& c) { Cancelled("ImportFlatResistivityData", c); }
void ImportFlatResistivityIpData(SoundingRecord&, Logical& c) { Cancelled("ImportFlatResistivityIpData", c); }
void ImportFlatMaxMinData(SoundingRecord&, Logical& c) { Cancelled("ImportFlatMaxMinData", c); }
void ImportFlatEmConductivityData(SoundingRecord&, Logical& c) {
  Cancelled("ImportFlatEmConductivityData", c);
}
void ImportFlatMtData(SoundingRecord&, Logical& c) { Cancelled("ImportFlatMtData", c); }
void ImportEdiFile(SoundingRecord&, Logical& c) { Cancelled("ImportEdiFile", c); }
void ImportEmiMtFile(SoundingRecord&, Logical& c) { Cancelled("ImportEmiMtFile", c); }
void ImportTblMtFile(SoundingRecord&, Logical& c) { Cancelled("ImportTblMtFile", c); }
void ImportFlatTemData(SoundingRecord&, Logical& c) { Cancelled("ImportFlatTemData", c); }
void AscioTEM(SoundingRecord&, Logical& c) { Cancelled("AscioTEM", c); }
void ImportFlatModelFile(SoundingRecord&, Logical& c) { Cancelled("ImportFlatModelFile", c); }
void ImportFlatWellLogFile(Logical& c) { Cancelled("ImportFlatWellLogFile", c); }
void WriteFlatDataFile(SoundingRecord&, float, bool) { Note("WriteFlatDataFile"); }
void WriteFlatModelFile(SoundingRecord&) { Note("WriteFlatModelFile"); }
void WriteEquivalentModelsFile(SoundingRecord&) { Note("WriteEquivalentModelsFile"); }
void WriteWellLogModelFile() { Note("WriteWellLogModelFile"); }

void PrintCommand(SoundingRecord&, SoundingRecord&, DataGraphFrames&, ModelGraphFrames&) {
  Note("PrintCommand");
}

}  // namespace pending
