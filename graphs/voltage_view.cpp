#include "graphs/voltage_view.h"

#include "core/core_state.h"

bool OffersVoltageView(const DataTypeName& type) {
  return type == "Central Loop TEM" || type == "Coincident Loop TEM" || type == "Fixed Loop TEM";
}

bool VoltageViewShown(const DataTypeName& type) {
  return static_cast<bool>(ViewFlags.ShowVoltage) && OffersVoltageView(type);
}

void FitVoltageViewToType(ViewFlagsRecord& flags, const DataTypeName& type) {
  if (!OffersVoltageView(type)) {
    flags.ShowVoltage = false;
    flags.LinearTimeScale = false;
    return;
  }
  flags.ShowVoltage = static_cast<bool>(flags.ShowVoltage) || static_cast<bool>(flags.LinearTimeScale);
}
