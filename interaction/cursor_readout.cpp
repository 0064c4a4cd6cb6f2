// Cursor readout in status-bar parts 6 and 7.

#include "interaction/cursor_readout.h"

#include <cmath>
#include <string_view>

#include "core/core_state.h"
#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "graphs/voltage_view.h"
#include "kit/kit.h"
#include "resources/status_bar_parts.h"

namespace {

constexpr int kReadoutLength = 20;

// A number's field followed by the suffix, in 20 characters; left-aligned unless keepBlanks.
std::string ReadoutText(std::string t, std::string_view suffix, bool keepBlanks = false) {
  t += suffix;
  t.resize(kReadoutLength, ' ');
  if (!keepBlanks) {
    const std::size_t k = t.find_first_not_of(' ');
    if (k != std::string::npos && k > 0) t = t.substr(k) + std::string(k, ' ');
  }
  return t;
}

// Fw.d of v followed by the suffix, in 20 characters; left-aligned unless keepBlanks.
std::string Readout(float v, int w, int d, std::string_view suffix, bool keepBlanks = false) {
  return ReadoutText(FormatF(v, w, d), suffix, keepBlanks);
}

// A frame whose axes give no number there (a frame of no extent, as a sounding
// without points can leave) holds no position: its readout stays blank.
bool Inside(float pageX, float pageY, const GraphFrame& f, float& x, float& y) {
  x = PageToDataX(pageX, f);
  y = PageToDataY(pageY, f);
  return std::isfinite(x) && std::isfinite(y) && static_cast<bool>(PointInFrame(x, y, f));
}

}  // namespace

void CursorReadoutTexts(float pageX, float pageY, const SoundingRecord& s, const DataGraphFrames& dataFrames,
                        const ModelGraphFrames& modelFrames, std::string& part6, std::string& part7) {
  const SoundingDataHeader& h = s.D.H;
  const std::string blank(kReadoutLength, ' ');
  part6 = blank;
  part7 = blank;
  float x1 = 0, y1 = 0, mx = 0, my = 0;
  const bool inData1 = Inside(pageX, pageY, dataFrames[0], x1, y1);
  if (inData1) {
    if (IsMaxMinType(h.DataType) && h.SoundingMode == 1) {
      part6 = Readout(x1, 8, 1, " Hz");
      part7 = Readout(y1, 8, 1, " %");
    } else if (IsMtType(h.DataType)) {
      part6 = Readout(x1, 10, 4, " Hz");
      part7 = Readout(y1, 10, 3, " o-m");
    } else if (h.DataType.view().starts_with("Central Loop TEM") ||
               h.DataType.view().starts_with("Coincident Loop TEM") ||
               h.DataType.view().starts_with("Fixed Loop TEM")) {
      part6 = Readout(x1, 10, 5, " mS");
      // Voltages as stored, in the sounding's own unit; a small one (V/Amp, about 1e-6)
      // shows four significant digits rather than reading as 0.0.
      const std::string unit = VoltageUnitName(h);
      part7 = VoltageViewShown(h.DataType)
                  ? ReadoutText(FormatFixedShowingDigits(y1, 10, 1), unit.empty() ? "" : " " + unit)
                  : Readout(y1, 10, 3, " o-m");
    } else {
      part6 = Readout(x1, 8, 2, "m", true);
      part7 = Readout(y1, 10, 3, " o-m");
    }
    return;
  }
  if (Inside(pageX, pageY, modelFrames[0], mx, my)) {
    part6 = Readout(mx, 10, 2, " o-m");
    part7 = Readout(my, 10, 1, " m");
    return;
  }
  if (s.M.ValuesPerLayer > 1 && Inside(pageX, pageY, modelFrames[1], mx, my)) {
    part6 = Readout(mx, 8, 2, " ip");
    part7 = Readout(my, 8, 1, " m");
    return;
  }
  float x2 = 0, y2 = 0;
  if (h.FrameCount > 1 && Inside(pageX, pageY, dataFrames[1], x2, y2)) {
    if (IsMtType(h.DataType)) {
      part6 = Readout(x1, 10, 4, " Hz");
      part7 = Readout(y2, 8, 2, " deg");
    } else {
      part6 = Readout(x2, 8, 1, " m");
      part7 = Readout(y2, 8, 2, " ip");
    }
  }
}

void ShowCursorReadout(float pageX, float pageY, const SoundingRecord& s, const DataGraphFrames& dataFrames,
                       const ModelGraphFrames& modelFrames) {
  std::string part6, part7;
  CursorReadoutTexts(pageX, pageY, s, dataFrames, modelFrames, part6, part7);
  KitStatusBarText(kStatusPartCursorX, part6);
  KitStatusBarText(kStatusPartCursorY, part7);
}
