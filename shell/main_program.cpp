#include "shell/main_program.h"

#include <string>

#include "core/core_state.h"
#include "core/logical.h"
#include "core/settings_records.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "editors/editors_state.h"
#include "forward/em_hankel.h"
#include "forward/maxmin_layered_earth.h"
#include "forward/segment_shifts.h"
#include "graphs/data_graph.h"
#include "graphs/graph_layout.h"
#include "graphs/model_axis_scaling.h"
#include "graphs/model_graph.h"
#include "graphs/redraw_graphs.h"
#include "graphs/rubber_lines.h"
#include "interaction/interaction_state.h"
#include "interaction/mouse_controller.h"
#include "interaction/well_log_mouse.h"
#include "interaction/well_log_view_properties.h"
#include "interaction/well_log_window.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_state.h"
#include "inversion/smooth_start.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_open_rules.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"
#include "resources/status_bar_parts.h"
#include "shell/document_changes.h"
#include "shell/document_check_after_command.h"
#include "shell/menus_by_type.h"
#include "shell/project_open.h"
#include "shell/result_validity.h"
#include "shell/save_changes.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/title_status.h"
#include "shell/trace_file.h"
#include "shell/view_flags.h"

namespace {

constexpr int kMainWindowFlags = 39;
constexpr int kWindowTextFont = 4;

void WriteQhanklLine(std::string_view line) { TraceLine(line); }
void ShowEmInfo(std::string_view text) { InfoMessage(text); }

// The graph and shell services the inversion commands call, bound to the shell's frames.
void InstallInversionHooks() {
  InversionHooksRecord& h = InversionHooks;
  h.ScaleY = [](SoundingRecord& first, SoundingRecord& second) {
    SCALE_Y(first, second, Shell().DataFrames, Shell().ModelFrames);
  };
  h.LayoutGraphFrames = [](SoundingRecord& s, SoundingRecord& sm) {
    LayoutGraphFrames(s, sm, Shell().DataFrames, Shell().ModelFrames);
  };
  h.AutoscaleModelGraph = [](SoundingRecord& r, bool showEquivalent, bool firstRecord) {
    AutoscaleModelGraph(Shell().ModelFrames, r, showEquivalent, firstRecord);
  };
  h.LayoutGraphFramesDefault = [](int frameCount) {
    LayoutGraphFramesDefault(Shell().ModelFrames, frameCount);
  };
  h.DrawDataGraph = [](SoundingRecord& first, SoundingRecord& second, int& status, bool layered,
                       bool equivalent, bool smooth) {
    DrawDataGraph(Shell().DataFrames, first, second, 2, status, layered, equivalent, smooth);
  };
  h.DrawModelGraph = [](SoundingRecord& first, SoundingRecord& second, bool onDataFrames, bool layered,
                        bool equivalent, bool smooth, bool smoothEquivalent) {
    DrawModelGraph(first, second, onDataFrames ? Shell().DataFrames : Shell().ModelFrames, layered,
                   equivalent, smooth, smoothEquivalent);
  };
  h.RedrawGraphs = [](SoundingRecord& s, SoundingRecord& sm, int& status) {
    KitWindowSelect(kMainWindow);
    RedrawGraphs(s, sm, Shell().DataFrames, Shell().ModelFrames, status);
  };
  h.TraceModelStatus = [](int status) { TraceModelStatus(status); };
  h.UpdateViewMenuStates = [](SoundingRecord& s, SoundingRecord& sm) { UpdateViewMenuStates(s, sm); };
}

// The last project, named by "Last File=" (a full path, or a bare name in the
// current folder): read without a dialog. When it cannot be read, the default
// sounding stays under its own name and without a file, so that no later Save
// can put the sample over the user's project.
void ReloadLastProject() {
  ShellStateRecord& sh = Shell();
  sh.Files.LastFileName = sh.StartupProjectName;
  const int st = OpenProjectDocument("RELOAD");
  if (st != kProjectCommandDone && st != kProjectCommandRepaired) return;
  BuildMenuForDataType(sh.S, kMainWindow);
  UpdateViewMenuStates(sh.S, sh.SM);
}

// Removes a zoom box that stands on the screen (drawn again in exclusive-or mode).
void RemoveZoomBox() { EraseZoomBox(Shell().Pick); }

void RepaintWindow(int window) {
  ShellStateRecord& sh = Shell();
  if (window == kMainWindow) {
    KitWindowSelect(kMainWindow);
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  } else if (window == sh.WellLogWindowHandle && window > 0) {
    WellLogRedraw(window, sh.WellLog, sh.WellLogFrames);
  }
}

void CloseRequest(int window) {
  ShellStateRecord& sh = Shell();
  if (window == kMainWindow) {
    RequestShutdown();
  } else if (window == sh.WellLogWindowHandle && window > 0) {
    CloseAndRecordWellLogWindow(sh.WellLogWindowHandle);
  } else {
    WindowCloseChild(window);
  }
}

void Dispatch(int type) {
  ShellStateRecord& sh = Shell();
  const KitMessage& m = sh.CurrentMessage;
  MouseDocument doc{sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus};
  if (type >= kKitExpose && type <= kKitFieldChanged) RemoveZoomBox();
  switch (type) {
    case kKitMenuSelect:
      RunCommand(m.value1, m.win);
      break;
    case kKitMouseButDown:
      MousePress(sh.Pick, doc, m);
      break;
    case kKitMouseButUp:
      if (m.win > 0 && m.win == sh.WellLogWindowHandle) {
        if (WellLogMouseRelease(sh.Pick, doc, sh.WellLog, sh.WellLogFrames, m) ==
            ReleaseAction::kWellLogProperties) {
          sh.CommandCancelled = false;
          WellLogViewPropertiesDialog(sh.WellLog, sh.WellLogFrames, sh.WellLogWindowHandle, doc,
                                      sh.CommandCancelled);
        }
      } else if (MouseRelease(sh.Pick, doc, m) == ReleaseAction::kViewProperties) {
        RunCommand(kCmdViewProperties, kMainWindow);  // as View > Properties
      }
      break;
    case kKitMouseMove:
      MouseMoved(sh.Pick, doc, m);
      break;
    case kKitExpose:
    case kKitResize:
      if (type == kKitResize && m.win == kKitMainWindow) ClearCursorReadout();  // the page moved under it
      RepaintWindow(m.win);
      break;
    case kKitCloseRequest:
      CloseRequest(m.win);
      break;
    default:
      break;  // keys, push buttons that reach the loop, field changes: nothing more
  }
}

}  // namespace

int MainStartUp() {
  ShellStateRecord& sh = Shell();
  ResetShellState();
  ResetInversionState();
  ResetEditorsState();
  ResetInteractionState();

  // 1-3. The kit, the screen, the start-up defaults.
  KitInit();
  const int screenW = KitInfoScreen(kKitScreenWidth);
  const int screenH = KitInfoScreen(kKitScreenHeight);
  SetStartupDefaults(screenW, screenH);
  sh.Files = ProjectFilePaths{};
  SetEmInfoMessage(ShowEmInfo);
  SetQhanklTraceWriter(WriteQhanklLine);
  InstallInversionHooks();

  // 4. The settings ("LastDir=" becomes the current directory).
  ReadSettingsFile(sh.StartupProjectName);

  // 5-7. The main window, placed, with its seven-part status bar.
  KitWindowTextFont(kWindowTextFont, 0, 0, 0);
  WindowGeometryRecord& g = WindowGeometry;
  KitWindowSpec layout;
  layout.flags = kMainWindowFlags;
  layout.x = g.WindowX;
  layout.y = g.WindowY;
  layout.width = g.WindowW;
  layout.height = g.WindowH;
  layout.menu = kMenuMain;
  layout.title = "Vostrane Limited 1-D Interpretation";
  WindowOpen(layout);
  KitWindowPlacement(g.WindowW, g.WindowH, g.WindowX, g.WindowY, g.WindowState);
  g.WindowH = KitInfoWindow(kKitWindowHeight);
  KitStatusBarParts(kStatusPartWidths);

  // 8. The default sounding, its segments, and SM sharing its data.
  if (const int st = BuildDefaultSounding(sh.S, sh.SM); st != 0) {
    InfoMessage("Cannot allocate data arrays");
    KitWindowClose();
    return st;
  }
  SHIFTP(sh.S);
  CopyDataPartToSmooth(sh.S, sh.SM);

  // 9-11. Menus and toolbar; the height the toolbar takes; the inversion mode.
  BuildMenuForDataType(sh.S, kMainWindow);
  UpdateViewMenuStates(sh.S, sh.SM);
  g.FrameHeightDelta = g.WindowH - KitInfoWindow(kKitWindowHeight);
  InversionMode = 0;

  // 12. The trace file in the current directory; without it the program runs untraced.
  OpenTraceFile();

  // 13-16. Layout, the reload of the last project, the menus.
  SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  if (!ProjectPathToReload(sh.StartupProjectName).empty()) ReloadLastProject();
  DeleteMenuItems();

  // 17-18. Both graphs; the mouse and field messages.
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  KitMessageEnable(kKitMouseButUp, 1);
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitMouseMove, 1);
  NoteResultChanges();
  TakeDocument();  // the start-up document, reloaded or not, as its file holds it
  CheckDocumentAfterCommand("START-UP");
  return 0;
}

void MainLoopHead() {
  ShellStateRecord& sh = Shell();
  if (sh.LastMessageWindow != kMainWindow) return;
  UpdateTitleAndStatus(sh.S, sh.SM);
  UpdateResultMenuStates(sh.S, sh.SM);
}

bool MainLoopPass() {
  ShellStateRecord& sh = Shell();
  if (sh.ShutdownRequested) return false;
  MainLoopHead();
  int type = 0;
  KitGetMessage(type, sh.CurrentMessage);
  sh.CurrentMessageType = type;
  sh.LastMessageWindow = sh.CurrentMessage.win;

  if (static_cast<bool>(sh.Pick.ModelDragActive)) TraceMessage("Rubber Model:", type, sh.CurrentMessage);
  if (static_cast<bool>(sh.Pick.ZoomBoxActive)) TraceMessage("Rubber Box:", type, sh.CurrentMessage);

  if (type == kKitMouseButDown) {
    if (static_cast<bool>(sh.Pick.ModelDragActive)) {
      type = kKitMouseButUp;  // a second press ends the drag as a release would
    } else if (static_cast<bool>(sh.Pick.ZoomBoxActive)) {
      RemoveZoomBox();
    }
  }
  // A status word belongs to the message that sets it: no command, gesture or
  // repaint reads the failure of an earlier one as its own.
  sh.ModelStatus = 0;
  sh.MemoryRunOutTold = false;
  Dispatch(type);
  // SM reads S's data part: whatever the message changed in S's header (an
  // editor's field, a new name, the segment choices), SM's copy is S's again
  // before the next message.
  CopyDataPartToSmooth(sh.S, sh.SM);
  // Whether the message changed the document: after commands, editors, clicks
  // and drags ended; a mouse move or a repaint stores nothing that the next
  // such message, or the save question, would not see. Results that no longer
  // belong to the document go first: their dropping is a change too.
  if (type != kKitMouseMove && type != kKitExpose && type != kKitResize) {
    NoteResultChanges();
    NoteDocumentChanges();
    CheckDocumentAfterCommand(type == kKitMenuSelect ? "COMMAND " + std::to_string(sh.CurrentMessage.value1)
                                                     : "MESSAGE " + std::to_string(type));
  }
  return !sh.ShutdownRequested;
}

bool MainRunQueuedMessages() {
  while (KitScriptQueuedMessages() > 0) {
    if (!MainLoopPass()) return false;
  }
  MainLoopHead();
  return !Shell().ShutdownRequested;
}

void MainShutDown() {
  ShellStateRecord& sh = Shell();
  CloseAndRecordWellLogWindow(sh.WellLogWindowHandle);
  RecordMainWindowGeometry();
  // Said while the main window is still there: settings not written are lost.
  if (const std::string failure = WriteSettingsFile(sh.Files.LastFileName); !failure.empty())
    InfoMessage(failure);
  KitWindowClose();
  CloseTraceFile();
}

void RequestShutdown() {
  KitWindowSelect(kMainWindow);
  // The program ends only once the work is saved or given up: a failed or
  // cancelled save after Yes returns to the loop.
  if (PromptSaveChanges()) Shell().ShutdownRequested = true;
}

int MainProgram(void (*afterStartUp)()) {
  if (const int st = MainStartUp(); st != 0) return 1;
  if (afterStartUp) afterStartUp();
  while (MainLoopPass()) {
  }
  MainShutDown();
  return 0;
}
