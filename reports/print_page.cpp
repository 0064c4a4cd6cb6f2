/*
 * Keeps the printed text pages. A running Y moves down from the page top, and PrintNewPage ends a
 * page with its footer and starts the next when a line would fall too low. The pending header
 * record PrintPageHeader delays the new page's header until DrawText draws the first other text.
 * PrintStartTextDocument resets that record and returns the first Y. Callers then advance with
 * PrintNewPage, PrintKeepLines and PrintSectionStart, and PrintEndTextDocument closes the last
 * page. Failures of the kit's hardcopy output are gathered into PrintRunErrorText, which keeps
 * only the first reason of a run.
 */
#include "reports/print_page.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/file_error_words.h"
#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "core/settings_records.h"
#include "core/string_library.h"
#include "core/ui/print_text.h"
#include "graphs/pen_plot.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "reports/reports_state.h"

namespace {

constexpr float kPageWidth = 7.5f;
constexpr float kPageTop = 12.0f;
constexpr float kPageLabelX = 7.2f;
constexpr float kFooterFactor = 0.55f;
constexpr float kBreakFactor = 1.5f;

// Restarts the pen and notes any error the kit already reports; status 0 means only a kit or
// system reason counts.
void PrinterStart() {
  PenPlot(0.0f, 1.0f, 1);
  PrintRunNoteStatus(0);
}

void SetPageUnits() { IGrUnits(0.0f, 0.0f, kPageWidth, kPageTop); }

// The header of the page begun last, before the first other text on it.
void DrawPendingHeader() {
  PrintPageHeaderRecord& header = PrintPageHeader;
  // Clearing the flag marks the page as holding text, which PrintNewPage and PrintEndTextDocument
  // read to decide whether to end or print it.
  if (!header.pending) return;
  header.pending = false;
  PrintTextLeft(header.y, 0.0f, header.name, static_cast<int>(header.name.size()));
  PrintTextRight(header.y, kPageLabelX, header.label, static_cast<int>(header.label.size()));
}

// Justify 0 is left, 1 is centred, and any other value is right.
void DrawText(int justify, float y, float x, std::string_view text) {
  DrawPendingHeader();
  const int n = static_cast<int>(text.size());
  if (justify == 0) {
    PrintTextLeft(y, x, text, n);
  } else if (justify == 1) {
    PrintTextCentred(y, x, text, n);
  } else {
    PrintTextRight(y, x, text, n);
  }
}

}  // namespace

int PrintKitFontStyle(int styleBits) {
  const bool bold = (styleBits & 1) != 0;
  const bool italic = (styleBits & 2) != 0;
  // Worked: bits 3 (bold and italic) give 1 + 1 + 2 = 4.
  return 1 + (italic ? 1 : 0) + (bold ? 2 : 0);
}

void PrintSelectFont(float sizeFactor, bool keepFace) {
  const PrintFontSettingsRecord& f = PrintFontSettings;
  const int family = keepFace ? kKitKeep : f.IFont;
  const int style = keepFace ? kKitKeep : PrintKitFontStyle(f.IStyle);
  WGrTextFont(family, style, f.FWidth * sizeFactor, f.FHeight * sizeFactor, 2);
}

float PrintLineHeight() { return KitInfoGraphics(4); }

bool PrintNewPage(const SoundingNameText& name, float& y, float h, int& page) {
  const float ynew = y - h;
  // Worked with h = 0.2: from y = 0.5 the new line at 0.3 equals 1.5 h and stays on the page, but
  // from y = 0.45 it would fall to 0.25 and breaks the page.
  if (ynew >= kBreakFactor * h) {
    y = ynew;
    return false;
  }
  if (!PrintPageHeader.pending) {
    // The footer goes on the page being ended, then the page is output and its status noted before
    // the next page is begun.
    PrintPreparedForLineAt(h);
    IGrEndPage(" ");
    PrintRunNoteStatus(IGrHardCopy("S"));
    PrinterStart();
    SetPageUnits();
    PrintSelectFont(kPrintSizeBody);
    ++page;
  }
  // A page with nothing on it yet is not ended: the lines go on at its top.
  y = kPageTop - h;
  PrintPageHeader = {true, std::string(name.trimmed()), PageLabel(page), y};
  y -= kBreakFactor * h;
  return true;
}

bool PrintLinesFit(float y, std::initializer_list<float> advances) {
  for (const float h : advances) {
    y -= h;
    // Each advance is tested at 1.5 times its own height, as PrintNewPage would test it.
    if (y < kBreakFactor * h) return false;
  }
  return true;
}

void PrintKeepLines(float& y, std::initializer_list<float> advances) {
  // With Y at 0, the next PrintNewPage finds the new line below 1.5 h and breaks the page.
  if (!PrintLinesFit(y, advances)) y = 0.0f;
}

void PrintSectionStart(float& y, int k) {
  const float h = PrintLineHeight();
  // Worked: 5 line heights of 0.2 need a Y of at least 1.0, so a Y of 0.9 becomes 0.
  if (static_cast<float>(k) * h > y) y = 0.0f;
}

std::string PreparedForText() {
  const std::string_view name = PreparedForName.view();
  int n = TrimmedLength(name);
  // A "[" at position 2 or later ends the name (what follows is a note for the screen).
  const std::size_t bracket = name.find('[');
  // Because bracket must be 1 or more, a "[" as the very first character does not cut the name.
  if (bracket != std::string_view::npos && bracket >= 1) n = static_cast<int>(bracket);
  return "Prepared for " + std::string(name.substr(0, static_cast<std::size_t>(n)));
}

void PrintPreparedForLineAt(float h) {
  const std::string footer = PreparedForText();
  PrintTextLeft(kFooterFactor * h, 0.0f, footer, static_cast<int>(footer.size()));
}

void PrintPreparedForLine() { PrintPreparedForLineAt(PrintLineHeight()); }

std::string PageLabel(int page) { return "Page " + FormatI(page, 2); }

float PrintStartTextDocument() {
  PrintPageHeader = PrintPageHeaderRecord{};
  KitHardcopyOption(5, 2);
  PrinterStart();
  SetPageUnits();
  PrintSelectFont(kPrintSizeTitle);
  IGrColour("BLACK");
  return kPageTop - PrintLineHeight();
}

void PrintEndTextDocument() {
  // A page begun by the last line advance and left empty is not printed.
  if (!PrintPageHeader.pending) PrintPreparedForLine();
  PrintPageHeader = PrintPageHeaderRecord{};
  PrintRunNoteStatus(IGrHardCopy("S"));
}

void PrintRunBegin() { PrintRunErrorText.clear(); }

void PrintRunNoteStatus(int status) {
  // Only the first reason of a run is kept; later calls return at once.
  if (!PrintRunErrorText.empty()) return;
  // The system's reason for a file not written in the words every save uses ("THE
  // DISK IS FULL", the file-size limit), else the kit's.
  const int error = KitHardcopySystemError();
  const std::string reason = error != 0 ? FileWriteErrorWords(error) : KitHardcopyError();
  if (status != 0 || !reason.empty())
    PrintRunErrorText = reason.empty() ? "the printed output failed" : reason;
}

const std::string& PrintRunError() { return PrintRunErrorText; }

void PrintFreeValue(float y, float x, float v) {
  if (v == kEmptyValue) return;  // no reading: the field stays blank, never stars
  std::string text;
  int nchar = 0;
  FormatPrintNumber(text, v, nchar);
  // A negative nchar is taken as 0 and prints nothing.
  PrintTableLeft(y, x, std::string_view(text).substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
}

void PrintShortValue(float y, float x, float v) {
  if (v == kEmptyValue) return;
  PrintTableLeft(y, x, FormatF(v, 6, 1));
}

void PrintFieldStars(float y, float x, int width) {
  // A negative width is taken as 0 and prints no asterisks.
  PrintTableLeft(y, x, std::string(static_cast<std::size_t>(std::max(width, 0)), '*'));
}

void PrintTableLeft(float y, float x, std::string_view text) {
  // Digit columns are on only for this text, so text drawn afterwards keeps the font's own
  // spacing.
  KitTextDigitColumns(true);
  PrintLeftText(y, x, text);
  KitTextDigitColumns(false);
}

void PrintTableCentred(float y, float x, std::string_view text) {
  KitTextDigitColumns(true);
  PrintCentredText(y, x, text);
  KitTextDigitColumns(false);
}

void PrintTableRight(float y, float x, std::string_view text) {
  KitTextDigitColumns(true);
  PrintRightText(y, x, text);
  KitTextDigitColumns(false);
}

void PrintCentredText(float y, float x, std::string_view text) { DrawText(1, y, x, text); }

void PrintRightText(float y, float x, std::string_view text) { DrawText(2, y, x, text); }

void PrintLeftText(float y, float x, std::string_view text) { DrawText(0, y, x, text); }

std::string PrintUnitLabel(std::string_view label, int keep) {
  std::string copy(label);
  BlankNonPrinting(copy);
  if (keep > 0) {
    // Resizing pads with blanks or cuts, so the label is exactly `keep` characters long.
    copy.resize(static_cast<std::size_t>(keep), ' ');
    return copy;
  }
  copy.resize(static_cast<std::size_t>(TrimmedLength(copy)));
  return copy;
}
