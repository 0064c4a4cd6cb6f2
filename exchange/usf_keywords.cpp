/*
 * Holds the USF keyword table and the line tests and unit translations shared by the readers and
 * the writer. The keyword tests find a slash-led keyword anywhere in a line, while plain substring
 * tests serve END and SOUNDINGS. LENGTH_UNITS and VOLTAGE_UNITS words map to 10-character record
 * labels, and a voltage label gives the file-to-record scale. UsfVoltageUnitsForWriting maps every
 * label, known or not, to a unit word, a record-to-file factor and an optional comment line.
 */
#include "exchange/usf_keywords.h"

// clang-format off
const std::array<UsfKeyword, kUsfKeywordCount> UsfKeywords = {
    // Data keywords.
    "WIDTH", "VZ", "VY", "VX", "VOLTAGE", "VMD", "TIME", "THICKNESS", "RHOYX", "RHOXY", "RHOINV",
    "RESPONSE", "RESISTIVITY", "RESISTANCE", "QUADRATURE", "PHASEYX", "PHASEXY", "PHASEINV", "PHASE",
    "PFE", "NORTHING", "MN", "MASK", "INPHASE", "INDEX", "HMD", "ERROR_BAR", "ELEVATION", "EASTING",
    "CONDUCTIVITY", "CHARGEABILITY",
    // Header keywords.
    "Z_DIRECTION", "WINDOW", "VOLTAGE_UNITS", "TX_REMOTE_LOCATION", "TX_ELECTRODES", "TIME_DELAY",
    "SWEEPS", "SWEEP_NUMBER", "SPACING", "SOUNDING_NAME", "SOUNDINGS", "SOUNDING_NUMBER",
    "RX_REMOTE_LOCATION", "RX_FRONT_GATE", "RAMP_TIME", "PROFILE", "POINTS", "NOTCH", "MODE", "LOW_PASS",
    "LOOP_TURNS", "LOOP_SIZE", "LOCATION", "LENGTH_UNITS", "HIGH_PASS", "HEIGHT", "FREQUENCY", "END",
    "DUMMY", "DIPOLE_LENGTH", "DEPTH", "DAYTIME", "DATE", "DATA_TYPE", "CURRENT", "COIL_SIZE",
    "COIL_LOCATION", "AZIMUTH", "ARRAY",
};
// clang-format on

std::string_view UsfWord(std::string_view keyword) {
  while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
  return keyword;
}

bool UsfLineHasKeyword(std::string_view line, std::string_view keyword) {
  const std::string_view word = UsfWord(keyword);
  // Every "/" is tried, so "//POINTS" matches at its second slash. Only the start of the word is
  // compared, so "/POINTSX" also holds POINTS. Near the end of the line the substr is shorter and
  // cannot match.
  for (std::size_t at = line.find('/'); at != std::string_view::npos; at = line.find('/', at + 1))
    if (line.substr(at + 1, word.size()) == word) return true;
  return false;
}

bool UsfLineContains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

bool UsfBlankOrComment(std::string_view line) {
  // Only column one counts: a "!" after a leading blank does not make a comment.
  if (!line.empty() && line.front() == '!') return true;
  return line.find_first_not_of(' ') == std::string_view::npos;
}

FixedText<10> UsfLengthUnitsLabel(const FixedText<10>& word) {
  // Every word other than FEET, a misspelled one included, gives metres.
  return word == "FEET" ? FixedText<10>("(feet)") : FixedText<10>("(m)");
}

std::string_view UsfLengthUnitsWord(const FixedText<10>& label) { return label == "(feet)" ? "FEET" : "M"; }

bool UsfVoltageUnitsLabel(const FixedText<10>& word, FixedText<10>& label) {
  if (word == "V/AMP") {
    label = "(Uv/aMP)";
  } else if (word == "V/AM2") {
    label = "(nV/A-m^2)";
  } else if (word == "V/M2") {
    label = "(uV/m^2)";
  } else if (word == "T/SEC") {
    label = "(nT/sec)";
  } else {
    return false;
  }
  return true;
}

bool UsfVoltageFactor(const FixedText<10>& label, float& factor) {
  // File values are multiplied by this factor: 2.5e-6 V/A with label "(Uv/aMP)" becomes 2.5.
  if (label == "(Uv/aMP)" || label == "(uV/Amp)" || label == "(uV/m^2)") {
    factor = 1.0e6f;
  } else if (label == "(nV/A-m^2)" || label == "(nT/sec)") {
    factor = 1.0e9f;
  } else {
    return false;
  }
  return true;
}

UsfVoltageUnitsOut UsfVoltageUnitsForWriting(const FixedText<10>& label, const FixedText<20>& dataType) {
  const std::string held = label.trimmed();
  const auto note = [&](std::string_view word, std::string_view back) {
    return "! Voltages held in " + held + " are written in " + std::string(word) + "; they read back in " +
           std::string(back);
  };
  // The record labels of the reader's own come first and need no comment line, since they read
  // back unchanged.
  if (label == "(Uv/aMP)" || label == "(uV/Amp)") return {"V/AMP", 1.0e-6f, ""};
  if (label == "(nV/A-m^2)") return {"V/AM2", 1.0e-9f, ""};
  if (label == "(uV/m^2)") return {"V/M2", 1.0e-6f, ""};
  if (label == "(nT/sec)") return {"T/SEC", 1.0e-9f, ""};
  // These labels have no USF word of their own, so they are written under the nearest word with a
  // comment line that says how they read back.
  if (label == "uV/Amp") return {"V/AMP", 1.0e-6f, note("V/AMP", "uV/A, the same values")};
  if (label == "nV/Am**2") return {"V/AM2", 1.0e-9f, note("V/AM2", "nV/A-m^2, the same values")};
  if (label == "nV/m**2") return {"T/SEC", 1.0e-9f, note("T/SEC (1 V/m^2 = 1 T/s)", "nT/s, the same values")};
  // The Coincident Loop TEM test must come before the general "V/Amp" line, which would otherwise
  // take every data type.
  if (label == "V/Amp" && dataType == "Coincident Loop TEM")
    return {"V/AMP", 1.0f, note("V/AMP", "uV/A, values x 1,000,000")};
  if (label == "V/Amp")
    return {"T/SEC", 1.0e-9f, note("T/SEC as the loop formulas take them (nT/s)", "nT/s, the same values")};
  // Any other label is written as nV/A-m^2 with its factor 1e-9, and the comment names the unknown
  // label.
  return {"V/AM2", 1.0e-9f, "! Voltage units \"" + held + "\" are not known; voltages written as nV/A-m^2"};
}
