#include "shell/title_status.h"

#include "core/fortran_format.h"
#include "forward/forward_contract.h"
#include "inversion/invert_iterations.h"
#include "inversion/smooth_start.h"
#include "kit/kit.h"
#include "resources/status_bar_parts.h"

namespace {

// A formatted write into a 20-character text: cut or blank-padded.
std::string Text20(std::string s) {
  s.resize(20, ' ');
  return s;
}

// A count and its words, blank-padded to 20 characters. A count wider than
// its field widens it and is never cut, so it is shown whole.
std::string CountText(long long count, int width, const char* words) {
  std::string s = FormatIWidened(count, width) + words;
  if (s.size() < 20) s.resize(20, ' ');
  return s;
}

}  // namespace

std::string SoundingWindowTitle(const SoundingRecord& s) {
  return "Vostrane 1-D Sounding Inversion [" + s.D.H.SoundingName.str() + "]";
}

StatusTexts StatusBarTexts(const SoundingRecord& s, const SoundingRecord& sm) {
  StatusTexts t;
  t.part[0] = CountText(s.D.H.PointCount, 4, " Points");
  t.part[1] = CountText(s.M.LayerCount, 3, " Layers");
  t.part[2] = Text20(MisfitRated(s) ? RunningMisfitText(s.PercentMisfit) : "");
  if (static_cast<bool>(sm.SyntheticsValid)) {
    t.part[3] = SmoothLayersText(sm.M.LayerCount);
    t.part[4] = Text20(MisfitRated(sm) ? RunningMisfitText(sm.PercentMisfit) : "");
  } else {
    t.part[3] = Text20("");
    t.part[4] = Text20("");
  }
  return t;
}

void UpdateTitleAndStatus(const SoundingRecord& s, const SoundingRecord& sm) {
  WindowTitle(SoundingWindowTitle(s));
  const StatusTexts t = StatusBarTexts(s, sm);
  for (int part = kStatusPartPoints; part <= kStatusPartSmoothMisfit; ++part)
    KitStatusBarText(part, t.part[part - kStatusPartPoints]);
}
