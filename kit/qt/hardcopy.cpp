// Hardcopy output: the printed document (printer or PDF file, through QPrinter)
// and the graphics files (WMF, CGM, DXF, written by the writers in kit/).
//
// A printed document is begun lazily at the first primitive of its first page, so
// that the page orientation can follow the units the page is drawn in; a page on
// which nothing is drawn is never emitted. The document stays open across "S"
// (each "S" ends a page) until drawing returns to the screen (KitGrInit).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kit/cgm_writer.h"
#include "kit/dxf_writer.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "kit/metafile_common.h"
#include "kit/qt/common_dialog.h"
#include "kit/qt/draw_internal.h"
#include "kit/wmf_writer.h"

namespace {

struct PrintJob {
  bool open = false;
  std::unique_ptr<QPrinter> pdf;  // set for output into a PDF file
  QPrinter* printer = nullptr;    // the device in use (pdf or the system printer)
  std::unique_ptr<QPainter> painter;
  bool begun = false;  // painter active, a page exists
  bool pageHasContent = false;
  bool newPageWanted = false;
  bool failed = false;
  std::string pdfPath, pdfTemp;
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
  std::string pdfOverride;
  std::string error;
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

int Fail(int status, std::string message) {
  H().error = std::move(message);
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
  j.printer->setPageOrientation(OrientationFor(u));
  if (!j.begun) {
    j.painter = std::make_unique<QPainter>();
    if (!j.painter->begin(j.printer)) {
      j.failed = true;
      j.painter.reset();
      H().error = j.pdf ? "cannot write the PDF file " + j.pdfPath : "cannot open the printer";
      return false;
    }
    j.begun = true;
  } else if (!j.printer->newPage()) {
    j.failed = true;
    H().error = "cannot begin a new printer page";
    return false;
  }
  j.newPageWanted = false;
  j.pageHasContent = false;
  return true;
}

kitdraw::DeviceMap PageMap(const kitdraw::Units& u) {
  PrintJob& j = H().print;
  const double dpi = j.printer->resolution();
  const QRect area = j.printer->pageLayout().paintRectPixels(j.printer->resolution());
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

int OpenPrintJob(const std::string& pdfPath) {
  PrintJob& j = H().print;
  j = PrintJob();
  j.open = true;
  if (!pdfPath.empty()) {
    namespace fs = std::filesystem;
    const fs::path target(pdfPath);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      j.open = false;
      return Fail(2, "no folder " + folder.string() + " for " + pdfPath);
    }
    j.pdfPath = pdfPath;
    j.pdfTemp = (folder / (".~" + target.filename().string() + ".pdf-part")).string();
    j.pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    j.pdf->setOutputFormat(QPrinter::PdfFormat);
    j.pdf->setOutputFileName(QString::fromLocal8Bit(j.pdfTemp.c_str()));
    j.pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    j.printer = j.pdf.get();
  } else {
    j.printer = &SystemPrinter();
  }
  return 0;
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
  const int status = KitReplaceFile(f.path, bytes, error);
  f = FileJob();
  if (status != 0) return Fail(status, error);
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
    h.error = "graphics file " + h.file.path + " was not finished";
    h.file = FileJob();
  }
  PrintJob& j = h.print;
  if (j.open) {
    bool ok = !j.failed;
    if (j.begun) ok = j.painter->end() && ok;
    j.painter.reset();
    if (!j.pdfTemp.empty()) {
      j.pdf.reset();  // the file is complete once the device is gone
      std::error_code ec;
      if (ok && j.begun) {
        std::filesystem::rename(j.pdfTemp, j.pdfPath, ec);
        if (ec) h.error = "cannot replace " + j.pdfPath + ": " + ec.message();
      } else {
        std::filesystem::remove(j.pdfTemp, ec);
      }
    }
    j = PrintJob();
    h.orientation = 0;
  }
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
    dialog.setWindowTitle(QStringLiteral("Print"));
    outcome = dialog.exec() == QDialog::Accepted ? 1 : 0;
  }
  h.dialogExit = outcome;
  kitqt::NoteCommonDialogOutcome(outcome);
  return outcome;
}

int KitHardcopyDialogExit() { return H().dialogExit; }

void KitScriptHardcopyOptions(int outcome) { H().scriptedExit = outcome; }

void KitHardcopySetPdfFile(std::string_view path) { H().pdfOverride = Trim(path); }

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
  const std::string pdf = arg.empty() ? h.pdfOverride : arg;
  if (h.print.open && !h.print.failed && pdf == h.print.pdfPath) {
    // Another page of the open document.
    h.print.newPageWanted = h.print.pageHasContent || h.print.newPageWanted;
  } else {
    kitdraw::HardcopyCloseDocument();
    const int status = OpenPrintJob(pdf);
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

bool KitHardcopyActive() { return kitdraw::St().toHardcopy; }
