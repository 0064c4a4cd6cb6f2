#pragma once
// The reports' long-lived record, and the one routine that puts it back to its
// start-up value.
//
//   PrintRunErrorText  why the current print run failed, empty while it goes
//                      well (PrintRunError() reads it). Written by
//                      PrintRunBegin and the page routines of print_page.h.

#include <string>

extern std::string PrintRunErrorText;

// PrintRunErrorText emptied.
void ResetReportsState();
