#pragma once
// The drawing attributes every graph shares: graph colours, axis captions,
// title heights and offsets (page inches) and the plot line width. One global
// record for the whole run (AxisTitleTable, declared in graphs_state.h),
// holding the defaults from program start; the View Properties dialogs and the
// settings file change the fields they own, the drawing routines only read it.

#include <array>
#include <cstdint>

#include "core/fixed_text.h"

using AxisCaption = FixedText<40>;  // drawn without its trailing blanks

struct AxisTitleTableRecord {
  // Pen colour numbers. (2) smooth model, (3) Niblett curve and well-log lines,
  // (5) equivalent models and the dragged staircase, (6) layered model, (9) axes,
  // labels, titles, frames and major grid lines, (10) Bostick curve and well-log
  // lines; (1), (4), (7) and (8) are read by nothing. Index 0 is entry (1).
  std::array<std::int32_t, 10> GraphColours{4, 10, 7, 3, 5, 11, 8, 3, 4, 1};
  float WellLogTitleHeightV = 0.18f;  // well-log depth-axis title
  float WellLogTitleHeightH = 0.18f;  // well-log resistivity and conductance titles

  // Captions; the ones named by a settings key are stored under "KEY=".
  AxisCaption ApparentConductivityCaption{"Apparent Conductivity (mS/m)"};
  AxisCaption ConductivityCaption{"Conductivity (mS/m)"};
  AxisCaption PenetrationCaption{"Effective Penetration (m)"};
  AxisCaption CLNSPC{"n-Spacing"};
  AxisCaption CumulativeResistanceCaption{"Cumulative Resistance (ohm-m^2)"};
  AxisCaption CumulativeConductanceCaption{"Cumulative Conductance (Siemens)"};
  AxisCaption CLPFEM{"IP Effect"};  // model graph, IP panel
  AxisCaption CLPFE{"IP Effect"};   // data graph, second (IP) frame
  AxisCaption CLHITE{"Height (m)"};
  AxisCaption CLINQD{"In-Phase & Quadrature (%)"};
  AxisCaption CLSPACE{"Spacing (m)"};
  AxisCaption CLPHAS{"Phase (deg)"};
  AxisCaption CLRESM{"Resistivity (ohm-m)"};
  AxisCaption CLDEPT{"Depth (m)"};
  // The voltage view's: this default is drawn with the sounding's voltage unit
  // after it (VoltageCaption, graphs/voltage_view.h); any other text as it stands.
  AxisCaption CLVOLT{"Received Voltage"};
  AxisCaption CLFREQ{"Frequency (Hz)"};
  AxisCaption CLPER{"Period (sec)"};
  AxisCaption CLTIME{"Time (ms)"};
  AxisCaption CLRES{"Apparent Resistivity (ohm-m)"};

  // Title heights.
  float HIMODH = 0.18f;   // model graph, value title
  float HIMODV = 0.18f;   // model graph, depth title
  float HIDATH = 0.15f;   // data graph, x titles
  float HIDATV = 0.15f;   // data graph, y titles
  float HICNAME = 0.27f;  // data-set name heading the data graph (and the well log)

  // Title offsets, across the axis.
  float WellLogTitleOffsetV = 0.0f;  // well-log depth-axis title
  float WellLogTitleOffsetH = 0.0f;  // well-log resistivity and conductance titles
  float OFFDATP = 0.0f;  // data graph y title when "IP Effect", "Phase (deg)" or apparent conductivity
  float OFFMODH = 0.0f;
  float OFFMODV = 0.0f;
  float OFFDATH = 0.0f;
  float OFFDATV = 0.0f;  // the other data-graph y titles and the second y title

  // Handed to the kit's line settings as (LineWidth, 5 * LineWidth) by every
  // drawing of the data and model graphs: screen pixels, and thousandths of an inch
  // on paper. Only kLeastLineWidth..kGreatestLineWidth (0 to 100) is ever taken, from
  // View Properties as from the settings file, so the product stays small.
  std::int32_t LineWidth = 2;
};
