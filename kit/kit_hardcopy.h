#pragma once
// Hardcopy output of the GUI kit: the printer (through the system's print
// service, or into a PDF file) and the WMF, CGM and DXF graphics files. Drawing
// itself uses the operations of kit_draw.h while the hardcopy device is the target.
//
// A print run:  KitHardcopySelect(1, kKitDevicePrinter); WHardcopyOptions();
//   then per page  KitGrInit("HP"); KitHardcopyOutput(" "); <drawing>;
//   [IGrEndPage(" ");] IGrHardCopy("S");
//   and at last KitGrInit(" ") back to the screen, which closes the document
//   (sends it to the printer or writes the PDF). All pages of one run form one
//   document; a page on which nothing was drawn is not emitted.
// The printer is one object kept for the run: the printer dialog sets it up and
// every document is printed with its settings. Every document starts from the
// same drawing state (black, solid thinnest lines, normal mode, the default font
// at size factor 1, text left-aligned and level, the position at the origin),
// whatever was drawn or printed before. A document that goes into a PDF file is
// written only once it is complete: aside in the file's folder, then renamed
// over the old file, so that a failed write leaves the old file whole.
// A graphics file: KitHardcopySelect(1, device); KitHardcopyOutput(path);
//   <drawing>; KitHardcopyOutput("S") writes the file (a temporary file in the
//   same folder renamed over the old one) and returns to the screen.
// After "S" drawing goes to the selected window again.

#include <string>
#include <string_view>

#include "kit/part_file.h"

inline constexpr int kKitDeviceDxf = 8;       // ASCII DXF, release 12
inline constexpr int kKitDeviceCgm = 9;       // binary CGM
inline constexpr int kKitDevicePrinter = 10;  // the printer (or a PDF file)
inline constexpr int kKitDeviceWmf = 11;      // placeable Windows metafile

// mode 1 selects `device` for the next hardcopy output; other modes are ignored.
// An unknown device leaves the selection unchanged.
void KitHardcopySelect(int mode, int device);
int KitHardcopyDevice();

// Hardcopy options: option 5 is the page orientation, 1 landscape, 2 portrait,
// 0 chosen from the page's units (wider than high: landscape). The orientation
// returns to 0 when a printed document is closed. Other options are ignored.
void KitHardcopyOption(int option, int value);

// The printer dialog for the selected printer (printer choice, copies, ...).
// Returns 1 when it was left with OK, 0 when cancelled; the same outcome is what
// KitInfoDialog(4) reports afterwards. A scripted answer (KitScriptHardcopyOptions)
// is taken instead of showing the dialog; while a kit script runs and none is
// queued the call fails like any unanswered dialog (KitScriptError). Without a
// display (offscreen platform) and no answer it returns 0.
int WHardcopyOptions();
int KitHardcopyDialogExit();
// Pre-answer the next WHardcopyOptions with 1 (OK) or 0 (Cancel).
void KitScriptHardcopyOptions(int outcome);
// Tests: the real printer dialog (on the printer kept for the run), as a person sees
// it, has its "..." button for the output file clicked: the file selector takes the
// next queued answer (KitScriptTypeIntoFileSelector types into the real chooser).
// The dialog is then cancelled. Returns what its output file field showed then.
std::string KitScriptPrintDialogBrowse();
// Sets the kept printer to print into this PDF file (letter paper, quarter-inch
// margins), as the printer dialog does for "print to file"; an empty path sets it
// back to the printer itself.
void KitHardcopySetPdfFile(std::string_view path);
// The PDF file the printed document goes into: the open document's, else the
// one the kept printer is set to print into; "" for a printer.
std::string KitHardcopyPrintFile();

// Start, finish or name the output. "S" (blanks ignored) finishes: the page is
// done, a graphics file is written, drawing returns to the selected window. A
// blank text starts output to the selected device (the printer, or a new page of
// the printed document already open). Any other text starts output into that file
// (for the printer device: a PDF file). Returns 0 on success, else a non-zero
// status with the reason in KitHardcopyError() (a file that cannot be written, a
// start without a device, a printer that cannot be opened). A printed document
// that cannot be written or printed is reported when it is closed (KitGrInit):
// KitHardcopyError() then names the file and the system's reason.
int KitHardcopyOutput(std::string_view text);
// Same as KitHardcopyOutput with "S" (other texts: start, as KitHardcopyOutput).
int IGrHardCopy(std::string_view text);
// Ends the current printer page: the next drawing begins a new page.
void IGrEndPage(std::string_view text);
// The reason of the last failed hardcopy operation ("" after a success).
std::string KitHardcopyError();
// The system's error number (errno) behind that reason when a graphics file or a
// printed PDF file could not be written (a full disk, the file-size limit, a folder
// that takes no file), else 0.
int KitHardcopySystemError();
// Why a graphics file or a printed document was refused before anything was written (kit/part_file.h: a
// link this user may not follow, a link to something that is not a file, a
// read-only file); kKitWriteAllowed otherwise.
KitRefusal KitHardcopyRefusal();
// True while drawing goes to the hardcopy device.
bool KitHardcopyActive();
