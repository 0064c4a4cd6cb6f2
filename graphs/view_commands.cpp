// The View menu's switches and File > Export of the main graphs.

#include "graphs/view_commands.h"

#include <string>

#include "core/core_state.h"
#include "core/file_error_words.h"
#include "core/settings_records.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/replace_file_text.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_layout.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit_dialog.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"

namespace {

constexpr int kSaveDialogFlags = 47;
// The file name buffer is blank-filled to this length for the dialog to write into, and is trimmed
// afterwards.
constexpr int kFileNameLength = 256;

void Check(int item, bool on) { WMenuSetState(item, kKitItemChecked, on ? 1 : 0); }

// Negates the flag and sets its item's check mark; returns the new value.
bool Toggle(Logical& flag, int item) {
  flag = !static_cast<bool>(flag);
  Check(item, static_cast<bool>(flag));
  return static_cast<bool>(flag);
}

// A major flag switched off takes its minor flag with it; a minor flag switched
// on takes its major flag with it.
void ToggleMajor(Logical& major, int majorItem, Logical& minor, int minorItem) {
  // Switching the major flag off also clears the minor flag and its check mark. Switching it on
  // leaves the minor flag as it was.
  if (!Toggle(major, majorItem)) {
    minor = false;
    Check(minorItem, false);
  }
}
void ToggleMinor(Logical& minor, int minorItem, Logical& major, int majorItem) {
  // Switching the minor flag on also sets the major flag and its mark. Switching it off leaves the
  // major flag on.
  if (Toggle(minor, minorItem)) {
    major = true;
    Check(majorItem, true);
  }
}

// Types whose model has no place on the data graph.
bool ModelOnDataRefused(const DataTypeName& t) {
  // Exact string comparisons, so a type name spelt any other way is let through.
  return IsMaxMinType(t) || IsMtType(t) || t == "Central Loop TEM" || t == "Coincident Loop TEM" ||
         t == "Fixed Loop TEM";
}

// The dialog filter and title, and the kit hardcopy device for one export format.
struct ExportKind {
  const char* filter;
  const char* title;
  int device;
};

// Returns false, and leaves kind as it was, for any command that is not one of the three exports.
bool ExportKindOf(int commandId, ExportKind& kind) {
  switch (commandId) {
    case kCmdExportWmf:
      kind = {"WMF graphics file|*.WMF|", "WMF graphics file", kKitDeviceWmf};
      return true;
    case kCmdExportCgm:
      kind = {"CGM graphics file|*.CGM|", "CGM graphics file", kKitDeviceCgm};
      return true;
    case kCmdExportDxf:
      kind = {"DXF graphics file|*.DXF|", "DXF graphics file", kKitDeviceDxf};
      return true;
    default:
      return false;
  }
}

}  // namespace

// Must list the same commands that ViewCommand's switch handles, because those not listed here are
// not routed to it.
bool IsViewCommand(int commandId) {
  switch (commandId) {
    case kCmdViewLayered:
    case kCmdViewSmooth:
    case kCmdViewEquivalence:
    case kCmdViewSmoothEquivalence:
    case kCmdViewBostick:
    case kCmdViewNiblett:
    case kCmdViewRedLine:
    case kCmdViewModelOnData:
    case kCmdViewVoltage:
    case kCmdViewLinearTime:
    case kCmdGridMajorData:
    case kCmdGridMinorData:
    case kCmdGridMajorModel:
    case kCmdGridMinorModel:
    case kCmdExportDxf:
    case kCmdExportCgm:
    case kCmdExportWmf:
      return true;
    default:
      return false;
  }
}

bool ViewCommand(int commandId, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                 ModelGraphFrames& modelFrames, int& modelStatus) {
  ViewFlagsRecord& v = ViewFlags;
  // Runs once, after the switch, for every toggle that breaks out of it. Paths that return early
  // do not redraw.
  auto redraw = [&] { RedrawGraphs(s, sm, dataFrames, modelFrames, modelStatus); };
  switch (commandId) {
    case kCmdViewLayered:
      Toggle(v.LAYERED, commandId);
      break;
    case kCmdViewSmooth:
      Toggle(v.LSMOOTH, commandId);
      break;
    case kCmdViewEquivalence:
      Toggle(v.LEQUIV, commandId);
      break;
    case kCmdViewSmoothEquivalence:
      Toggle(v.ShowSmoothEquivalence, commandId);
      break;
    case kCmdViewBostick:
      Toggle(v.LBOSTICK, commandId);
      break;
    case kCmdViewNiblett:
      Toggle(v.LNIBLETT, commandId);
      break;
    case kCmdViewRedLine:
      Toggle(v.LREDLINE, commandId);
      break;
    case kCmdGridMajorData:
      ToggleMajor(v.LGRIDJD, kCmdGridMajorData, v.LGRIDND, kCmdGridMinorData);
      break;
    case kCmdGridMinorData:
      ToggleMinor(v.LGRIDND, kCmdGridMinorData, v.LGRIDJD, kCmdGridMajorData);
      break;
    case kCmdGridMajorModel:
      ToggleMajor(v.LGRIDJM, kCmdGridMajorModel, v.LGRIDNM, kCmdGridMinorModel);
      break;
    case kCmdGridMinorModel:
      ToggleMinor(v.LGRIDNM, kCmdGridMinorModel, v.LGRIDJM, kCmdGridMajorModel);
      break;
    case kCmdViewVoltage:
      // Voltage display is the major flag over the linear time scale. Because the data axes
      // change, SCALE_Y lays the data graph out again before the redraw.
      ToggleMajor(v.ShowVoltage, kCmdViewVoltage, v.LinearTimeScale, kCmdViewLinearTime);
      SCALE_Y(s, sm, dataFrames, modelFrames);
      break;
    case kCmdViewLinearTime:
      ToggleMinor(v.LinearTimeScale, kCmdViewLinearTime, v.ShowVoltage, kCmdViewVoltage);
      SCALE_Y(s, sm, dataFrames, modelFrames);
      break;
    case kCmdViewModelOnData:
      // A refused type clears the flag and returns as handled, with no redraw and no change to the
      // check mark.
      if (ModelOnDataRefused(s.D.H.DataType)) {
        InfoMessage("Model cannot be displayed on data display for " + s.D.H.DataType.str());
        v.LMODONDAT = false;
        return true;
      }
      Toggle(v.LMODONDAT, commandId);
      // The model moves between its own panels and the data frames, so both graphs are laid out
      // again.
      SCALE_Y(s, sm, dataFrames, modelFrames);
      LayoutGraphFrames(s, sm, dataFrames, modelFrames);
      break;
    case kCmdExportDxf:
    case kCmdExportCgm:
    case kCmdExportWmf:
      // The export's status is not passed on; any failure has already been reported by
      // ExportGraphicsFile.
      ExportGraphicsFile(commandId, s, sm, dataFrames, modelFrames, modelStatus);
      return true;
    default:
      return false;
  }
  redraw();
  return true;
}

int WriteGraphicsFile(int device, const std::string& path, SoundingRecord& s, SoundingRecord& sm,
                      DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames, int& modelStatus) {
  // The kit writes the file under a temporary name and renames it over an
  // existing one only when complete, so a failure leaves the old file whole.
  KitHardcopySelect(1, device);
  // A non-zero status from opening the output returns before anything is drawn.
  int status = KitHardcopyOutput(path);
  if (status != 0) return status;
  PenPlot(0.0f, 0.0f, 1);
  // With the hardcopy output open, RedrawGraphs draws into the file rather than the window.
  RedrawGraphs(s, sm, dataFrames, modelFrames, modelStatus);
  status = KitHardcopyOutput("S");
  // Returns the status of the closing output call, so a failure at the end is also reported.
  return status;
}

int ExportGraphicsFile(int commandId, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, int& modelStatus) {
  ExportKind kind{};
  if (!ExportKindOf(commandId, kind)) return 0;
  // The dialog writes into a blank-filled buffer, and TrimmedLength strips the padding afterwards.
  std::string name(kFileNameLength, ' ');
  WSelectFile(kind.filter, kSaveDialogFlags, name, kind.title);
  // A cancelled dialog returns 0 with nothing written, the same value as a successful export.
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return 0;
  const int length = TrimmedLength(name);
  // An empty name is treated like a cancel.
  if (length == 0) return 0;
  const std::string path = name.substr(0, static_cast<std::size_t>(length));
  const int status = WriteGraphicsFile(kind.device, path, s, sm, dataFrames, modelFrames, modelStatus);
  if (status != 0) {
    // The system's reason in the words every save uses (a full disk, a read-only folder).
    // A name, a link or a file refused before writing (kit/part_file.h), in the words Save uses.
    const int error = KitHardcopySystemError();
    // The message gives the refusal words first, then the system error words, and otherwise the
    // kit's own error text.
    const KitRefusal refused = KitHardcopyRefusal();
    InfoMessage("Unable to write the graphics file " + path + "\r\n" +
                (refused.why != kKitWriteAllowed ? RefusedFileWords(refused)
                 : error != 0                    ? FileWriteErrorWords(error)
                                                 : KitHardcopyError()));
  }
  return status;
}
