/*
 * Checks the values a freshly built axis title record holds, and that the data and model IP
 * captions change independently.
 */
#include "graphs/axis_title_table.h"

#include <gtest/gtest.h>

#include "graphs/graphs_state.h"

namespace {

TEST(AxisTitleTable, DefaultsAtProgramStart) {
  const AxisTitleTableRecord t;
  EXPECT_EQ(t.GraphColours, (std::array<std::int32_t, 10>{4, 10, 7, 3, 5, 11, 8, 3, 4, 1}));
  EXPECT_EQ(t.CLRES.trimmed(), "Apparent Resistivity (ohm-m)");
  EXPECT_EQ(t.CLVOLT.trimmed(), "Received Voltage");  // drawn with the sounding's unit
  EXPECT_EQ(t.CLINQD.trimmed(), "In-Phase & Quadrature (%)");
  EXPECT_EQ(t.CumulativeConductanceCaption.trimmed(), "Cumulative Conductance (Siemens)");
  EXPECT_EQ(t.CLPER.trimmed(), "Period (sec)");
  EXPECT_FLOAT_EQ(t.HIDATH, 0.15f);
  EXPECT_FLOAT_EQ(t.HIMODV, 0.18f);
  EXPECT_FLOAT_EQ(t.HICNAME, 0.27f);
  EXPECT_EQ(t.OFFDATP, 0.0f);
  EXPECT_EQ(t.LineWidth, 2);
}

TEST(AxisTitleTable, DataAndModelIpCaptionsAreSeparateFields) {
  AxisTitleTableRecord t;
  // A fresh record starts with equal data and model IP captions, so changing CLPFE alone shows
  // that CLPFEM keeps its own value.
  EXPECT_TRUE(t.CLPFE == t.CLPFEM);
  t.CLPFE = "Chargeability (mSec)";
  EXPECT_EQ(t.CLPFEM.trimmed(), "IP Effect");
  // GraphColour counts from one: colour 9 is element 8 of the global table's GraphColours.
  EXPECT_EQ(GraphColour(9), AxisTitleTable.GraphColours[8]);
}

}  // namespace
