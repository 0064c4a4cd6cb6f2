#pragma once
// The reports' long-lived records, and the one routine that puts them back to
// their start-up values.
//
//   PrintRunErrorText  why the current print run failed, empty while it goes
//                      well (PrintRunError() reads it). Written by
//                      PrintRunBegin and the page routines of print_page.h.
//   PrintPageHeader    the header of the text page begun last, drawn only once
//                      something else is drawn on that page, so that a page
//                      break with nothing after it leaves no page holding only
//                      its header and footer. Written by the page break and the
//                      start of the text document (print_page.cpp).

#include <string>

extern std::string PrintRunErrorText;

struct PrintPageHeaderRecord {
  bool pending = false;  // begun page with nothing drawn on it yet
  std::string name;      // data set name, up to its last non-blank
  std::string label;     // "Page nn"
  float y = 0.0f;        // inches from the page bottom
};
extern PrintPageHeaderRecord PrintPageHeader;

// PrintRunErrorText emptied, no header pending.
void ResetReportsState();
