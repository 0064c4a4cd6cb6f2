#pragma once
// File > Print: the print selection dialog (109), the printer dialog, and the
// print driver that draws the graph page and the chosen text pages in their
// fixed order (title block, field sheet, data listing, layered model with its
// equivalence bounds and resolution matrix, smooth model with its own), then
// returns to the screen and redraws. From the well-log window it prints the
// well log instead.

#include <string>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"

// Dialog 109 preset from the print selection flags. OK sets the six flags from
// the boxes and textPagesWanted (any of the five text boxes); returns true when
// something is to be printed. Cancel changes nothing and returns false.
bool PrintSelectionDialog(Logical& textPagesWanted);

// The title block of page 1 from Y (the top line): sounding name (full size),
// data type (0.8), then the body font with character-size factors 0.7 x 0.55,
// the location line and, by data type, the dipole length or the MaxMin line.
void PrintTitleBlock(const SoundingRecord& s, float& y);

// The location line and the fourth title line ("" when the data type has none).
std::string LocationLine(const SoundingDataHeader& h);
std::string TitleFourthLine(const SoundingDataHeader& h);

// Draws the selected pages on the hardcopy device (already selected and its
// dialog answered). Changes no record.
void PrintSelectedItems(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                        ModelGraphFrames& modelFrames, bool textPagesWanted);

// The Print command from the main window (the printer already selected as the
// hardcopy device): dialog 109, the printer dialog, PrintSelectedItems, back to
// the screen and RedrawGraphs with modelStatus. Cancel anywhere, or nothing
// ticked, ends it without printing and without redrawing. A print run the kit
// could not finish is reported with its reason after the return to the screen.
void PrintReportCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                        ModelGraphFrames& modelFrames, Logical& textPagesWanted, int& modelStatus);

// The Print command from the well-log window `wellLogWindow`: the printer
// dialog, the well log drawn by drawWellLog on the printer, back to the screen
// and drawn again there.
using WellLogDrawer = void (*)(const WellLogRecord& log, WellLogGraphFrames& frames);
void PrintWellLogCommand(int wellLogWindow, const WellLogRecord& log, WellLogGraphFrames& frames,
                         WellLogDrawer drawWellLog);
