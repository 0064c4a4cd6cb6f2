/*
 * Builds DC soundings from lists of spacings and values, reads a layered model back as the
 * resistivity at a depth, and opens and closes the scripted main window around each
 * MessageBoxTest.
 */
#include "inversion/estimate_test_support.h"

#include <array>

#include "core/cancel_flag.h"
#include "inversion/inversion_state.h"
#include "kit/kit.h"
#include "kit/kit_script.h"
#include "resources/menus_shell_ids.h"

SoundingRecord DcSounding(const char* type, const std::vector<float>& spacings,
                          const std::vector<float>& values) {
  SoundingRecord r;
  SoundingData& d = r.D;
  const int n = static_cast<int>(spacings.size());
  d.H.DataType = type;
  d.H.PointCount = n;
  d.H.ValueCount = 1;
  d.H.AbscissaRows = 1;
  d.H.UseMasks = true;
  d.TIME.allocate(n, 1);
  d.VOLTS.allocate(n, 1);
  d.UVOLTS.allocate(n, 1);
  d.LMASK.allocate(n, 1);
  d.LOGDAT.allocate(1);
  d.LOGDAT.fill(true);
  r.SVOLT.allocate(n, 1);
  for (int i = 1; i <= n; ++i) {
    d.TIME(i, 1) = spacings[static_cast<std::size_t>(i - 1)];
    d.VOLTS(i, 1) = values[static_cast<std::size_t>(i - 1)];
  }
  LayerModel& m = r.M;
  m.LayerCount = 1;
  m.ValuesPerLayer = 1;
  m.ParameterCount = 1;
  // The three counts are set before AllocateModelArrays is called, and PAR is written only after
  // it.
  AllocateModelArrays(m);
  m.PAR(1) = 10.0f;
  return r;
}

float ResistivityAtDepth(const SoundingRecord& r, float z) {
  const LayerModel& m = r.M;
  const int n = m.LayerCount;
  const int base = n * m.ValuesPerLayer;
  float bottom = 0.0f;
  for (int l = 1; l < n; ++l) {
    // Thicknesses start after the n x ValuesPerLayer values and are summed unless DepthsGiven:
    // thicknesses 10 and 40 give boundaries at 10 and 50, so z = 30 reads layer 2, and z = 10,
    // exactly on the boundary, also reads the layer below.
    bottom = static_cast<bool>(m.DepthsGiven) ? m.PAR(base + l) : bottom + m.PAR(base + l);
    if (z < bottom) return m.PAR(l);
  }
  return m.PAR(n);
}

void MessageBoxTest::SetUp() {
  KitInit();
  KitScriptBegin();
  KitWindowSpec window;
  window.title = "Estimates";
  window.menu = kMenuMain;
  ASSERT_EQ(WindowOpen(window), 0);
  const std::array<int, 7> parts = {1200, 1200, 1500, 1200, 1500, 1800, 1800};
  KitStatusBarParts(parts);
  ResetCancelRequest();
  ResetInversionState();
}

void MessageBoxTest::TearDown() {
  ResetInversionState();
  ResetCancelRequest();
  KitScriptEnd();
  KitWindowClose();
}

void MessageBoxTest::RestartScript() {
  KitScriptEnd();
  KitScriptBegin();
}
