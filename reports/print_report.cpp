/*
 * Runs the print command. PrintSelectionDialog sets PrintSelectionFlags from the dialog boxes, and
 * the printer dialog is answered next. PrintSelectedItems then draws the graph page and one text
 * document of the chosen sections for the records s and sm. Each section advances the shared Y and
 * page number in turn. Each hardcopy step notes its status in the print run error, which
 * ReportPrintFailure shows once the screen is back and redrawn. The well-log command follows the
 * same order with a drawing function passed in by the caller.
 */
#include "reports/print_report.h"

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/settings_records.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/replace_file_text.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "reports/data_listing_page.h"
#include "reports/equivalence_bounds_page.h"
#include "reports/field_sheet_page.h"
#include "reports/model_listing_page.h"
#include "reports/print_page.h"
#include "reports/resolution_matrix_page.h"
#include "resources/dialogs_print_ids.h"
#include "resources/resource_types.h"

namespace {

// Ties a dialog check box to the flag it sets through a pointer to member of
// PrintSelectionFlagsRecord, so one loop presets all six boxes and one reads them back.
struct Box {
  int field;
  Logical PrintSelectionFlagsRecord::*flag;
};

// The six boxes from top to bottom; the first is the graph page.
constexpr Box kBoxes[] = {
    {kFieldPrintGraphic, &PrintSelectionFlagsRecord::LPGRAPH},
    {kFieldPrintData, &PrintSelectionFlagsRecord::LPDATA},
    {kFieldPrintLayeredModel, &PrintSelectionFlagsRecord::LPMODEL},
    {kFieldPrintLayeredBounds, &PrintSelectionFlagsRecord::LPBOUND},
    {kFieldPrintLayeredResolution, &PrintSelectionFlagsRecord::LPRESOLV},
    {kFieldPrintSmoothModel, &PrintSelectionFlagsRecord::LPMODELS},
};

// The MaxMin data types, whose fourth title line is built from MaxMinFixedParameters.
bool IsMaxMin(const DataTypeName& t) {
  return t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial";
}

// Section start, a title centred at 3.5 and one line advance.
void PrintSectionTitle(const SoundingRecord& s, int& page, float& y, std::string_view title) {
  // The section start comes first, so a title with fewer than 5 line heights below it moves to a
  // new page.
  PrintSectionStart(y, kSectionTitled);
  PrintNewPage(s.D.H.SoundingName, y, PrintLineHeight(), page);
  PrintCentredText(y, 3.5f, title);
  PrintNewPage(s.D.H.SoundingName, y, PrintLineHeight(), page);
}

// One message after the return to the screen: the file and the kit's reason
// when the document went into a file, else the reason alone.
void ReportPrintFailure() {
  // A last note with status 0 picks up a kit or system error raised after the final page output.
  PrintRunNoteStatus(0);
  if (PrintRunError().empty()) return;
  const std::string file = KitHardcopyPrintFile();
  // A name, a link or a file refused before writing (kit/part_file.h), in the words Save uses.
  const KitRefusal refused = KitHardcopyRefusal();
  // A file refused before writing is described in the refusal's own words; any other failure gives
  // the run's first reason.
  const std::string reason = refused.why != kKitWriteAllowed ? RefusedFileWords(refused) : PrintRunError();
  InfoMessage(file.empty() ? reason : "Unable to write the print file " + file + "\r\n" + reason);
}

}  // namespace

bool PrintSelectionDialog(Logical& textPagesWanted) {
  WDialogLoad(kDialogPrintSelection);
  WDialogSelect(kDialogPrintSelection);
  for (const Box& b : kBoxes)
    WDialogPutCheckBox(b.field, static_cast<bool>(PrintSelectionFlags.*b.flag) ? 1 : 0);
  WDialogShow(-1, -1, 0, kKitModal);
  // Any answer but OK leaves every flag as it was.
  if (KitInfoDialog(1) != kButtonOk) return false;
  for (const Box& b : kBoxes) {
    int state = 0;
    WDialogGetCheckBox(b.field, state);
    // A box state above 0 counts as ticked.
    PrintSelectionFlags.*b.flag = state > 0;
  }
  const PrintSelectionFlagsRecord& f = PrintSelectionFlags;
  // The graph box is not a text page; it counts only toward the return value.
  textPagesWanted = static_cast<bool>(f.LPDATA) || static_cast<bool>(f.LPMODEL) ||
                    static_cast<bool>(f.LPBOUND) || static_cast<bool>(f.LPRESOLV) ||
                    static_cast<bool>(f.LPMODELS);
  return static_cast<bool>(textPagesWanted) || static_cast<bool>(f.LPGRAPH);
}

std::string LocationLine(const SoundingDataHeader& h) {
  std::string line = "Northing: " + FormatF(h.Northing, 9, 1) + " Easting: " + FormatF(h.Easting, 8, 1) +
                     " Elevation: " + FormatF(h.Elevation, 7, 1);
  // Padding to 120 and then trimming cuts the line at 120 characters and drops trailing blanks.
  line.resize(120, ' ');
  line.resize(static_cast<std::size_t>(TrimmedLength(line)));
  return line;
}

std::string TitleFourthLine(const SoundingDataHeader& h) {
  const DataTypeName& t = h.DataType;
  if (t == "Dipole-Dipole Array" || t == "Pole-Dipole Array")
    return "Dipole length: " + FormatF(h.DipoleLength, 8, 1);
  if (!IsMaxMin(t)) return "";
  const MaxMinFixedRecord& m = MaxMinFixedParameters;
  const std::string spacing = FormatF(m.Spacing, 8, 1);
  const std::string frequency = FormatF(m.Frequency, 8, 1);
  const std::string height = FormatF(m.Height, 8, 1);
  // SoundingMode 3 shows spacing and frequency, mode 2 shows frequency and height, and any other
  // mode shows spacing and height.
  if (h.SoundingMode == 3) return "Coil Spacing: " + spacing + " Frequency (Hz): " + frequency;
  if (h.SoundingMode == 2) return "Frequency (Hz): " + frequency + " Instrument Height: " + height;
  return "Coil Spacing: " + spacing + " Instrument Height: " + height;
}

void PrintTitleBlock(const SoundingRecord& s, float& y) {
  PrintCentredText(y, 3.5f, s.D.H.SoundingName.trimmed());
  // The title lines move Y directly, without PrintNewPage, since they start at the top of page 1.
  y -= PrintLineHeight();
  // With keepFace set, the family and style already in use stay, and only the size changes.
  PrintSelectFont(kPrintSizeDataType, true);
  PrintCentredText(y, 3.5f, s.D.H.DataType.trimmed());
  y -= PrintLineHeight();
  KitCharSize(0.7f, 0.55f);
  PrintSelectFont(kPrintSizeBody);
  PrintCentredText(y, 3.5f, LocationLine(s.D.H));
  y -= PrintLineHeight();
  const std::string fourth = TitleFourthLine(s.D.H);
  if (!fourth.empty()) {
    PrintCentredText(y, 3.5f, fourth);
    y -= PrintLineHeight();
  }
}

void PrintSelectedItems(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                        ModelGraphFrames& modelFrames, bool textPagesWanted) {
  const PrintSelectionFlagsRecord& f = PrintSelectionFlags;
  // The graph page is its own hardcopy output, with status noted before drawing and after
  // IGrHardCopy.
  if (static_cast<bool>(f.LPGRAPH)) {
    PenPlot(0.0f, 1.0f, 1);
    PrintRunNoteStatus(0);
    int status = 0;  // read by nothing
    RedrawGraphs(s, sm, dataFrames, modelFrames, status);
    PrintRunNoteStatus(IGrHardCopy("S"));
  }
  if (!textPagesWanted) return;

  float y = PrintStartTextDocument();
  int page = 1;
  PrintTitleBlock(s, y);
  // The field sheet is gated by LPWORK, which has no box in dialog 109, and prints only for the
  // types HasFieldSheet accepts.
  if (static_cast<bool>(f.LPWORK) && HasFieldSheet(s.D.H)) PrintVoltageCurrentListing(s, page, y);
  if (static_cast<bool>(f.LPDATA)) PrintDataListing(s, sm, page, y);
  if (static_cast<bool>(f.LPMODEL)) {
    PrintSectionTitle(s, page, y, "Layered Model:");
    PrintModelListing(s, page, y);
  }
  // Bounds and the resolution matrix print only when the record marks them valid. The smooth
  // model's two are gated by LPBOUNDS and LPRESOLVS, which are also not among the dialog's boxes.
  if (static_cast<bool>(f.LPBOUND) && static_cast<bool>(s.EquivalenceValid))
    PrintEquivalenceBounds(s, page, y);
  if (static_cast<bool>(f.LPRESOLV) && static_cast<bool>(s.InversionValid)) PrintResolutionMatrix(s, page, y);
  // The smooth model section needs valid synthetics, and OccamFlag chooses which inversion the
  // title names.
  if (static_cast<bool>(f.LPMODELS) && static_cast<bool>(sm.SyntheticsValid)) {
    PrintSectionTitle(s, page, y,
                      static_cast<bool>(sm.M.OccamFlag) ? "Smooth Model: Occam's Inversion"
                                                        : "Smooth Model: Ridge Regression");
    PrintModelListing(sm, page, y);
  }
  if (static_cast<bool>(f.LPBOUNDS) && static_cast<bool>(sm.EquivalenceValid))
    PrintEquivalenceBounds(sm, page, y);
  if (static_cast<bool>(f.LPRESOLVS) && static_cast<bool>(sm.InversionValid))
    PrintResolutionMatrix(sm, page, y);
  PrintEndTextDocument();
}

void PrintReportCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                        ModelGraphFrames& modelFrames, Logical& textPagesWanted, int& modelStatus) {
  if (!PrintSelectionDialog(textPagesWanted)) return;
  WHardcopyOptions();
  // A printer dialog answer other than 1 ends the command before any output or redraw.
  if (KitInfoDialog(4) != 1) return;
  WCursorShape(1);
  PrintRunBegin();
  PrintSelectedItems(s, sm, dataFrames, modelFrames, static_cast<bool>(textPagesWanted));
  // Back on the screen, the graphs are redrawn with the caller's modelStatus before any failure
  // message is shown.
  KitGrInit(" ");
  WCursorShape(0);
  PenPlot(1.0f, 0.0f, 1);
  RedrawGraphs(s, sm, dataFrames, modelFrames, modelStatus);
  ReportPrintFailure();
}

void PrintWellLogCommand(int wellLogWindow, const WellLogRecord& log, WellLogGraphFrames& frames,
                         WellLogDrawer drawWellLog) {
  KitWindowSelect(wellLogWindow);
  WHardcopyOptions();
  if (KitInfoDialog(4) != 1) return;
  WCursorShape(1);
  PrintRunBegin();
  // The well log is drawn on the printer between the start status and the output status, as the
  // graph page is in PrintSelectedItems.
  PenPlot(0.0f, 1.0f, 1);
  PrintRunNoteStatus(0);
  if (drawWellLog != nullptr) drawWellLog(log, frames);
  PrintRunNoteStatus(IGrHardCopy("S"));
  KitGrInit("P");
  WCursorShape(0);
  KitWindowSelect(wellLogWindow);  // the window's own picture again, whoever drew last
  PenPlot(1.0f, 0.0f, 1);
  // A null drawer draws nothing on either device.
  if (drawWellLog != nullptr) drawWellLog(log, frames);
  ReportPrintFailure();
}
