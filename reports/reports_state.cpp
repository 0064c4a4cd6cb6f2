// The reports' long-lived record.

#include "reports/reports_state.h"

std::string PrintRunErrorText;

void ResetReportsState() { PrintRunErrorText.clear(); }
