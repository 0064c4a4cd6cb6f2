// Hardcopy output: the printed document (printer or PDF file, through QPrinter)
// and the graphics files (WMF, CGM, DXF, written by the writers in kit/).
//
// A printed document is begun lazily at the first primitive of its first page, so
// that the page orientation can follow the units the page is drawn in; a page on
// which nothing is drawn is never emitted. The document stays open across "S"
// (each "S" ends a page) until drawing returns to the screen (KitGrInit).

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kit/cgm_writer.h"
#include "kit/dxf_writer.h"
#include "kit/kit_dialog.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "kit/metafile_common.h"
#include "kit/qt/common_dialog.h"
#include "kit/qt/draw_internal.h"
#include "kit/qt/text_conversion.h"
#include "kit/wmf_writer.h"

namespace {

// One printed document. Into a file (the printer set to print into a PDF file,
// or a file named at the start), the pages go to a PDF writer of the document's
// own over memory, and the file is written only once the document is complete;
// onto a printer they go to the kept printer itself.
struct PrintJob {
  bool open = false;
  std::string file;  // the PDF file the document goes into, "" for the printer
  std::unique_ptr<QBuffer> bytes;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* device = nullptr;  // pdf, or the kept printer
  double dpi = 0.0;
  std::unique_ptr<QPainter> painter;
  bool begun = false;  // painter active, a page exists
  bool pageHasContent = false;
  bool newPageWanted = false;
  bool failed = false;
};

struct FileJob {
  bool open = false;
  int device = 0;
  std::string path;
  bool haveUnits = false;
  KitMetafilePage page;
};

struct Hardcopy {
  int device = kKitDevicePrinter;
  int orientation = 0;  // option 5: 0 from the units, 1 landscape, 2 portrait
  int dialogExit = 0;
  std::optional<int> scriptedExit;
  std::string error;
  int systemError = 0;                      // errno behind `error`, 0 when the system gave none
  KitRefusal refusal;                       // a graphics file refused before anything was written
  std::unique_ptr<QPrinter> systemPrinter;  // keeps the printer dialog's choices
  PrintJob print;
  FileJob file;
};

Hardcopy& H() {
  static Hardcopy* h = [] {
    // The printers go with the application object; an open document is finished.
    qAddPostRoutine([] {
      kitdraw::HardcopyCloseDocument();
      H().systemPrinter.reset();
    });
    return new Hardcopy();
  }();
  return *h;
}

QPrinter& SystemPrinter() {
  if (!H().systemPrinter) H().systemPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *H().systemPrinter;
}

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\0')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\0')) --b;
  return std::string(text.substr(a, b - a));
}

bool IsFileDevice(int device) {
  return device == kKitDeviceDxf || device == kKitDeviceCgm || device == kKitDeviceWmf;
}

int Fail(int status, std::string message, int systemError = 0, const KitRefusal& refusal = {}) {
  H().error = std::move(message);
  H().systemError = systemError;
  H().refusal = refusal;
  return status;
}

QPageLayout::Orientation OrientationFor(const kitdraw::Units& u) {
  if (H().orientation == 1) return QPageLayout::Landscape;
  if (H().orientation == 2) return QPageLayout::Portrait;
  return std::fabs(u.right - u.left) > std::fabs(u.top - u.bottom) ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait;
}

// Opens the page that the next primitive goes on; false when the printer cannot be used.
bool EnsurePage(const kitdraw::Units& u) {
  PrintJob& j = H().print;
  if (j.failed) return false;
  if (j.begun && !j.newPageWanted) return true;
  j.device->setPageOrientation(OrientationFor(u));
  if (!j.begun) {
    j.painter = std::make_unique<QPainter>();
    if (!j.painter->begin(j.device)) {
      j.failed = true;
      j.painter.reset();
      Fail(0, j.file.empty() ? "cannot open the printer" : "cannot begin the PDF document for " + j.file);
      return false;
    }
    // A kept printer's paint engine remembers the pen, brush and transform of the
    // document before; the painter of a new document starts from its defaults and
    // would not tell the engine. Every setting goes to the engine afresh.
    j.painter->paintEngine()->setDirty(QPaintEngine::AllDirty);
    j.begun = true;
  } else if (!j.device->newPage()) {
    j.failed = true;
    Fail(0, "cannot begin a new printer page");
    return false;
  }
  j.newPageWanted = false;
  j.pageHasContent = false;
  return true;
}

kitdraw::DeviceMap PageMap(const kitdraw::Units& u) {
  PrintJob& j = H().print;
  const double dpi = j.dpi;
  const QRect area = j.device->pageLayout().paintRectPixels(static_cast<int>(dpi));
  const double w = std::fabs(u.right - u.left), h = std::fabs(u.top - u.bottom);
  // One unit is one inch when the page fits; otherwise scaled down, aspect kept.
  const double scale = std::min({1.0, area.width() / (w * dpi), area.height() / (h * dpi)});
  kitdraw::DeviceMap map;
  map.screen = false;
  map.sx = map.sy = dpi * scale;
  map.pixelsPerInch = dpi * scale;
  map.left = std::min(u.left, u.right);
  map.top = std::max(u.top, u.bottom);
  map.ox = (area.width() - w * map.sx) / 2.0;
  map.oy = (area.height() - h * map.sy) / 2.0;
  return map;
}

// The page of a PDF file named at the start of the output (no printer dialog
// chose one): letter paper with quarter-inch margins.
QPageLayout NamedFileLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                     QPageLayout::Inch);
}

// The drawing state every printed document starts from, whatever was drawn
// before it (on the screen or on an earlier document): black, solid lines of
// the thinnest width, normal mode, the kit's default font at size factor 1,
// text left-aligned and level, the position at the origin. Colour numbers and
// units keep what the program defined.
void StartDocumentState() {
  kitdraw::State& s = kitdraw::St();
  kitdraw::State fresh;
  fresh.selectedWindow = s.selectedWindow;
  fresh.toHardcopy = s.toHardcopy;
  fresh.units = std::move(s.units);
  fresh.palette = s.palette;
  fresh.colour = -1;  // black by name: colour 0 may be defined otherwise
  fresh.rgb = 0x000000;
  fresh.recording = s.recording;
  fresh.record = std::move(s.record);
  s = std::move(fresh);
}

// A document into `namedFile`, or, when it is empty, to the kept printer: into
// the PDF file that printer is set to print into, or onto the printer itself.
int OpenPrintJob(const std::string& namedFile) {
  PrintJob& j = H().print;
  j = PrintJob();
  QPrinter& printer = SystemPrinter();
  const bool intoFile = !namedFile.empty() || (printer.outputFormat() == QPrinter::PdfFormat &&
                                               !printer.outputFileName().isEmpty());
  if (intoFile) {
    j.file = namedFile.empty() ? kitqt::PathFromQ(printer.outputFileName()) : namedFile;
    namespace fs = std::filesystem;
    const fs::path target(j.file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
      return Fail(2,
                  "cannot write " + j.file + ": " + std::strerror(fs::exists(folder, ec) ? ENOTDIR : ENOENT));
    j.bytes = std::make_unique<QBuffer>();
    j.bytes->open(QIODevice::WriteOnly);
    j.pdf = std::make_unique<QPdfWriter>(j.bytes.get());
    j.pdf->setResolution(printer.resolution());
    j.pdf->setPageLayout(namedFile.empty() ? printer.pageLayout() : NamedFileLayout());
    j.pdf->setTitle(printer.docName());
    j.pdf->setCreator(printer.creator());
    j.device = j.pdf.get();
    j.dpi = j.pdf->resolution();
  } else {
    j.device = &printer;
    j.dpi = printer.resolution();
  }
  j.open = true;
  StartDocumentState();
  return 0;
}

// Writes a complete document into `path` as every file of the program is written
// (KitReplaceFile): aside, then renamed over the old file, so that a failed write
// leaves the old file whole. A name that is not a plain file (a device, a pipe),
// a link this user may not follow, or a file it may not replace is refused, and
// `refusal` says which.
int WritePrintFile(const std::string& path, const std::string& bytes, std::string& error, int& systemError,
                   KitRefusal& refusal) {
  return KitReplaceFile(path, bytes, error, &systemError, &refusal);
}

int FinishFile() {
  FileJob& f = H().file;
  std::string bytes;
  switch (f.device) {
    case kKitDeviceWmf:
      bytes = KitWmfBytes(f.page);
      break;
    case kKitDeviceCgm:
      bytes = KitCgmBytes(f.page);
      break;
    default:
      bytes = KitDxfText(f.page);
      break;
  }
  std::string error;
  int systemError = 0;
  KitRefusal refusal;
  const int status = KitReplaceFile(f.path, bytes, error, &systemError, &refusal);
  f = FileJob();
  if (status != 0) return Fail(status, error, systemError, refusal);
  return 0;
}

// Coordinates drawn in units `u` expressed in the file page's units.
void ToPageUnits(KitPrimitive& p, const kitdraw::Units& u, const KitMetafilePage& page) {
  if (u.left == page.left && u.right == page.right && u.bottom == page.bottom && u.top == page.top) return;
  const double fx = (page.right - page.left) / (static_cast<double>(u.right) - u.left);
  const double fy = (page.top - page.bottom) / (static_cast<double>(u.top) - u.bottom);
  auto mx = [&](float& x) { x = static_cast<float>(page.left + (x - u.left) * fx); };
  auto my = [&](float& y) { y = static_cast<float>(page.bottom + (y - u.bottom) * fy); };
  mx(p.x1);
  mx(p.x2);
  my(p.y1);
  my(p.y2);
  for (float& x : p.px) mx(x);
  for (float& y : p.py) my(y);
  p.charWidth = static_cast<float>(p.charWidth * std::fabs(fx));
  p.charHeight = static_cast<float>(p.charHeight * std::fabs(fy));
}

}  // namespace

namespace kitdraw {

void HardcopyDraw(const KitPrimitive& p) {
  const Units& u = UnitsOf(kKitHardcopyTarget);
  FileJob& f = H().file;
  if (f.open) {
    if (!f.haveUnits) {
      f.haveUnits = true;
      f.page.left = u.left;
      f.page.bottom = u.bottom;
      f.page.right = u.right;
      f.page.top = u.top;
    }
    KitPrimitive q = p;
    q.xorMode = false;
    ToPageUnits(q, u, f.page);
    f.page.items.push_back(std::move(q));
    return;
  }
  PrintJob& j = H().print;
  if (!j.open || !EnsurePage(u)) return;
  RenderPrimitive(*j.painter, p, PageMap(u));
  j.pageHasContent = true;
}

void HardcopyCloseDocument() {
  Hardcopy& h = H();
  if (h.file.open) {
    Fail(0, "graphics file " + h.file.path + " was not finished");
    h.file = FileJob();
  }
  PrintJob& j = h.print;
  if (j.open) {
    bool ok = !j.failed;
    if (j.begun) ok = j.painter->end() && ok;
    j.painter.reset();
    if (!j.file.empty()) {
      j.pdf.reset();  // the document is complete in memory once its writer is gone
      std::string error;
      int systemError = 0;  // the system's reason (a full disk, the file-size limit), for the program's words
      KitRefusal refusal;
      if (ok && j.begun &&
          WritePrintFile(j.file, j.bytes->data().toStdString(), error, systemError, refusal) != 0)
        Fail(0, error, systemError, refusal);
    } else if (!ok && h.error.empty()) {
      Fail(0, "the printer did not take the document");
    }
    j = PrintJob();
  }
  // The orientation option belongs to one document, printed or not.
  h.orientation = 0;
}

}  // namespace kitdraw

void KitHardcopySelect(int mode, int device) {
  if (mode != 1) return;
  if (IsFileDevice(device) || device == kKitDevicePrinter) H().device = device;
}

int KitHardcopyDevice() { return H().device; }

void KitHardcopyOption(int option, int value) {
  if (option == 5 && value >= 0 && value <= 2) H().orientation = value;
}

namespace {

// The printer dialog's "..." button for its output file runs the program's own
// chooser (WSelectFile), so that a name typed there is read as every chooser of the
// program reads it: a '"' is that character (Qt's chooser would read it as the start
// of a list of quoted names). The dialog's own checks of the file on OK stay.
void AdoptOutputFileChooser(QPrintDialog& dialog) {
  auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!browse || !field) return;
  auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
  QObject::connect(browse, &QAbstractButton::clicked, &dialog, [field, printers] {
    std::string name = kitqt::PathFromQ(field->text());
    WSelectFile("PDF file|*.pdf|", kKitSaveDialog + kKitAnyName, name, "Print To File ...");
    if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk || name.empty()) return;
    field->setText(kitqt::PathToQ(name));
    if (printers) printers->setCurrentIndex(printers->count() - 1);  // print to a PDF file
  });
}

}  // namespace

std::string KitScriptPrintDialogBrowse() {
  QPrintDialog dialog(&SystemPrinter());
  AdoptOutputFileChooser(dialog);
  dialog.open();
  QCoreApplication::processEvents();
  std::string shown;
  auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (browse && field) {
    browse->click();
    shown = kitqt::PathFromQ(field->text());
  }
  dialog.reject();
  if (!browse || !field) throw KitScriptError("the printer dialog has no output file to choose");
  return shown;
}

int WHardcopyOptions() {
  Hardcopy& h = H();
  int outcome = 0;
  if (h.scriptedExit) {
    outcome = *h.scriptedExit == 1 ? 1 : 0;
    h.scriptedExit.reset();
  } else if (KitScriptActive()) {
    throw KitScriptError("the printer dialog was shown with no scripted answer");
  } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "WHardcopyOptions: no display for the printer dialog; taken as Cancel\n");
  } else {
    QPrintDialog dialog(&SystemPrinter());
    AdoptOutputFileChooser(dialog);
    dialog.setWindowTitle(QStringLiteral("Print"));
    outcome = dialog.exec() == QDialog::Accepted ? 1 : 0;
  }
  h.dialogExit = outcome;
  kitqt::NoteCommonDialogOutcome(outcome);
  return outcome;
}

int KitHardcopyDialogExit() { return H().dialogExit; }

void KitScriptHardcopyOptions(int outcome) { H().scriptedExit = outcome; }

void KitHardcopySetPdfFile(std::string_view path) {
  // As the printer dialog does for "print to file", on the printer kept for the run.
  QPrinter& printer = SystemPrinter();
  const std::string file = Trim(path);
  if (file.empty()) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    return;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(kitqt::PathToQ(file));
  printer.setPageLayout(NamedFileLayout());
}

std::string KitHardcopyPrintFile() {
  const Hardcopy& h = H();
  if (h.print.open) return h.print.file;
  const QPrinter* printer = h.systemPrinter.get();
  if (printer == nullptr || printer->outputFormat() != QPrinter::PdfFormat) return "";
  return kitqt::PathFromQ(printer->outputFileName());
}

int KitHardcopyOutput(std::string_view text) {
  Hardcopy& h = H();
  const std::string arg = Trim(text);
  if (arg == "S" || arg == "s") {
    kitdraw::St().toHardcopy = false;
    if (h.file.open) return FinishFile();
    if (h.print.open) {
      h.print.newPageWanted = h.print.pageHasContent || h.print.newPageWanted;
      if (h.print.failed) return Fail(4, h.error);
      h.error.clear();
      return 0;
    }
    return Fail(1, "no hardcopy output was started");
  }
  h.error.clear();
  if (IsFileDevice(h.device)) {
    if (arg.empty()) return Fail(1, "no file name for the graphics file");
    kitdraw::HardcopyCloseDocument();
    h.file = FileJob();
    h.file.open = true;
    h.file.device = h.device;
    h.file.path = arg;
    kitdraw::St().toHardcopy = true;
    return 0;
  }
  if (h.print.open && (arg.empty() || arg == h.print.file)) {
    // Another page of the open document (a failed one stays failed to its end).
    h.print.newPageWanted = h.print.pageHasContent || h.print.newPageWanted;
  } else {
    const int orientation = h.orientation;  // set for the document begun here
    kitdraw::HardcopyCloseDocument();
    h.orientation = orientation;
    const int status = OpenPrintJob(arg);
    if (status != 0) return status;
  }
  kitdraw::St().toHardcopy = true;
  return 0;
}

int IGrHardCopy(std::string_view text) { return KitHardcopyOutput(text); }

void IGrEndPage(std::string_view) {
  PrintJob& j = H().print;
  if (j.open) j.newPageWanted = j.newPageWanted || j.pageHasContent;
}

std::string KitHardcopyError() { return H().error; }

int KitHardcopySystemError() { return H().error.empty() ? 0 : H().systemError; }

KitRefusal KitHardcopyRefusal() { return H().error.empty() ? KitRefusal() : H().refusal; }

bool KitHardcopyActive() { return kitdraw::St().toHardcopy; }
