/*
 * Decides when a TEM loop sounding's data graph shows received voltage, and names that voltage's
 * unit and axis caption. OffersVoltageView gates the other checks on the data type.
 * FitVoltageViewToType clears both flags for any other type. VoltageCaption appends
 * VoltageUnitName's result whenever the settings caption still holds a default text.
 */
#include "graphs/voltage_view.h"

#include "core/core_state.h"
#include "core/string_library.h"
#include "graphs/graphs_state.h"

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
  // Linear Time Scale switched on forces ShowVoltage on as well; a ShowVoltage that is already on
  // stays on.
  flags.ShowVoltage = static_cast<bool>(flags.ShowVoltage) || static_cast<bool>(flags.LinearTimeScale);
}

std::string VoltageUnitName(const SoundingDataHeader& h) {
  std::string name = h.VoltageUnits.str();
  BlankNonPrinting(name);
  name.resize(static_cast<std::size_t>(TrimmedLength(name)));
  // Only one enclosing pair is stripped, and only when both ends are parentheses, so "(V/Amp"
  // stays unchanged.
  if (name.size() >= 2 && name.front() == '(' && name.back() == ')') name = name.substr(1, name.size() - 2);
  return name;
}

AxisCaption VoltageCaption(const SoundingDataHeader& h) {
  const AxisCaption& set = AxisTitleTable.CLVOLT;
  const AxisCaption standard = AxisTitleTableRecord{}.CLVOLT;
  // A caption set to any other text is used exactly as given; only the two default texts get the
  // unit.
  if (set != standard && set != "Received Voltage (nv/A-m**2)") return set;
  const std::string unit = VoltageUnitName(h);
  return AxisCaption(unit.empty() ? standard.trimmed() : standard.trimmed() + " (" + unit + ")");
}
