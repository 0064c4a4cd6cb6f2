#pragma once
// The page model of the printed text pages: an upright page in inches (x 0..7.5
// to the right, y 0..12 upwards, the kit's user units), a running vertical
// position Y that moves down one line height H at a time, the page break with
// its footer and header, and the fonts of the report.
//
// H is the kit's current character height in page units (KitInfoGraphics(4));
// it is read again after every change of font.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/sounding_record.h"

// Size factors of the printed fonts: the data set name on page 1, the data-type
// line beneath it, and every other line (header and footer included).
inline constexpr float kPrintSizeTitle = 1.0f;
inline constexpr float kPrintSizeDataType = 0.8f;
inline constexpr float kPrintSizeBody = 0.55f;

// Section starts: the titled sections need 5 line heights, the two listings
// that open with column headings 7.
inline constexpr int kSectionTitled = 5;
inline constexpr int kSectionHeadings = 7;

// The kit's font style (1 regular, 2 italic, 3 bold, 4 bold italic) of the
// settings' style bits (bit 0 bold, bit 1 italic).
int PrintKitFontStyle(int styleBits);

// Selects the printed font at a size factor: family and style from the print
// font settings, or kept (the kit's current ones) when keepFace.
void PrintSelectFont(float sizeFactor, bool keepFace = false);

// The current line height H in page units.
float PrintLineHeight();

// Moves Y down one line of height h and breaks the page when the new line would
// lie below 1.5 h: footer at 0.55 h, page ended and output, a new page begun
// with the page units and the body font, page number + 1, the header (data set
// name left at x 0, "Page nn" right at x 7.2) at 12 - h and Y at 1.5 h below it.
// Returns true only when a new page was begun. The header is drawn with the
// page's first other text; a page still empty at the next break is not ended
// (the lines go on at its top, the number stays) and one still empty at the end
// of the document is not printed, so no page holds only its header and footer.
bool PrintNewPage(const SoundingNameText& name, float& y, float h, int& page);

// True when lines advanced in turn by the given heights from Y (each as
// PrintNewPage tests it) all stay on the current page.
bool PrintLinesFit(float y, std::initializer_list<float> advances);
// Keeps lines together: Y becomes 0 (so that the next advance begins a new page)
// unless the lines advanced by the given heights from Y all fit on the page. A
// closing line is kept with the row before it this way.
void PrintKeepLines(float& y, std::initializer_list<float> advances);

// Section start: Y becomes 0 (so that the next advance begins a new page) when
// fewer than k line heights of the current font remain above the page bottom.
void PrintSectionStart(float& y, int k);

// The footer "Prepared for <name>" (the name cut before a "[" at position 2 or
// later, else up to its last non-blank), left-aligned at x 0, y = 0.55 h.
std::string PreparedForText();
void PrintPreparedForLine();
void PrintPreparedForLineAt(float h);

// "Page " and the number as I2 ("**" from 100 on).
std::string PageLabel(int page);

// Start of the text document: portrait pages, the printer start, the page units,
// the full-size font and black. Returns Y = 12 - H of that font.
float PrintStartTextDocument();
// End of the text document: the footer of the last page and its output.
void PrintEndTextDocument();

// Failures of the hardcopy output during one print run: the first reason the
// kit gave (a file the system did not take in the words every save uses:
// FileWriteErrorWords). Cleared at the start of a run; noted after each printer
// start and page output.
void PrintRunBegin();
void PrintRunNoteStatus(int status);
const std::string& PrintRunError();

// ---- Number forms of the tables ---------------------------------------------------

// Numbers and the other text of table lines are drawn in digit columns (each
// run of characters ends where it would if every character were one digit
// wide), so that a column's numbers end together; titles, headings, the title
// block, the header and the footer are drawn with the font's own spacing.

// A free value: FormatPrintNumber's leading nchar characters, left-aligned at x.
// The empty value 1e20 (an empty reading, a synthetic not computed) prints
// nothing, here and in the short form: it is no number too wide for its field.
void PrintFreeValue(float y, float x, float v);
// A short value: F6.1 (all six characters), left-aligned at x.
void PrintShortValue(float y, float x, float v);
// The asterisks of a field of `width` characters starting at x, ending where the
// field's numbers end: a quotient whose divisor is 0 (never divided, never
// printed as a number).
void PrintFieldStars(float y, float x, int width);
// Table text (fields of numbers or labels) left-aligned at, centred on or
// ending at x, in digit columns.
void PrintTableLeft(float y, float x, std::string_view text);
void PrintTableCentred(float y, float x, std::string_view text);
void PrintTableRight(float y, float x, std::string_view text);
// Text helpers: the whole text, or a unit label up to its last non-blank.
void PrintCentredText(float y, float x, std::string_view text);
void PrintRightText(float y, float x, std::string_view text);
void PrintLeftText(float y, float x, std::string_view text);
// A 10-character unit label cleaned of non-printing characters (on a copy) and
// cut after its last non-blank; `keep` characters when keep > 0 (no cut).
std::string PrintUnitLabel(std::string_view label, int keep = 0);

// True when the array holds `rows` entries of column `column` (rows <= 0: any).
template <typename T>
bool ColumnCovers(const FArray<T>& a, int rows, int column) {
  return a.allocated() && column >= 1 && a.extent2() >= column && a.extent1() >= (rows > 0 ? rows : 0);
}
// True when the one-dimensional array holds `n` entries.
template <typename T>
bool ArrayCovers(const FArray<T>& a, int n) {
  return n <= 0 || (a.allocated() && a.size() >= n);
}
