// The reports' long-lived record.

#include "reports/reports_state.h"

std::string PrintRunErrorText;
PrintPageHeaderRecord PrintPageHeader;

void ResetReportsState() {
  PrintRunErrorText.clear();
  // Assigning a fresh record clears pending, both strings and y at once.
  PrintPageHeader = PrintPageHeaderRecord{};
}
