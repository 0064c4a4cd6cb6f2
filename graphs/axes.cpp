// Axes with ticks and labels, and the room their labels take.

#include "graphs/axes.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/numerical_library.h"
#include "core/string_library.h"
#include "graphs/axis_range.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_text.h"

namespace {

constexpr int kLabelChars = 20;  // number texts of the labels

// How far the frame and its labels reach; shared by DrawAxes and its label routines.
struct Extents {
  float LeastX;
  float GreatestX;
  float LeastY;
};

void Line(float x1, float y1, float x2, float y2) {
  PenPlot(x1, y1, 3);
  PenPlot(x2, y2, 2);
}

struct LabelText {
  char text[kLabelChars];
  int count;
  std::string_view view() const { return std::string_view(text, kLabelChars); }
};

LabelText Format(float value, int decimals) {
  LabelText t;
  t.count = decimals;
  FormatPlotNumber(value, t.text, kLabelChars, t.count);
  return t;
}

// Decimals of the label of a log decade 10^e: none from 1 up, -e below.
int LogDecimals(int e, float value) { return e >= 0 ? LabelDecimals(value) : -e; }

// The value of a linear label and its text, trailing zeros and a bare point stripped.
// MINOR <= 0 makes the labels geometric.
LabelText LinearLabel(int i, float start, float step, int minor, bool milli) {
  float value;
  int decimals;
  if (minor > 0) {
    value = start + static_cast<float>(i - 1) * step;
    decimals = LabelDecimals(value);
    if (start != 0.0f && std::fabs(step / start) < 100.0f) decimals = decimals + 1;
  } else {
    value = start * std::pow(step, static_cast<float>(i - 1));
    decimals = LabelDecimals(value);
  }
  if (decimals < 0) decimals = 0;
  // Small values on a linear x axis are written in thousandths with an "m".
  const bool thousandths = milli && !RealsEqual(value, 0.0f) && std::fabs(value) < 0.01f;
  if (thousandths) value = value * 1000.0f;
  LabelText t = Format(value, decimals);
  StripTrailingChar(t.text, t.count, '0');
  StripTrailingChar(t.text, t.count, '.');
  if (thousandths && t.count < kLabelChars) {
    t.text[t.count] = 'm';
    t.count = t.count + 1;
  }
  return t;
}

float LabelHeight(float asked) { return ReadableHeight(asked); }

// A power of ten: "10" at the height of the plain labels and its exponent at
// three quarters of that (both at least the readable minimum), raised beside it.
struct PowerLabel {
  LabelText exponent;
  float baseHeight, exponentHeight;
  float baseWidth, exponentWidth;
  float width() const { return baseWidth + exponentWidth; }
};

constexpr std::string_view kPowerBase = "10";

PowerLabel MeasurePower(int e, float size) {
  PowerLabel p;
  p.exponent = Format(static_cast<float>(e), -1);
  p.baseHeight = std::max(1.3f * size, kMinGraphTextHeight / 0.75f);
  p.exponentHeight = 0.75f * p.baseHeight;
  p.baseWidth = PlotTextWidth(p.baseHeight, kPowerBase, 0.0f, 2);
  p.exponentWidth = PlotTextWidth(p.exponentHeight, p.exponent.view(), 0.0f, p.exponent.count);
  return p;
}

// Draws the label from x (its left end) on the baseline y: the exponent first,
// then the base.
void DrawPower(const PowerLabel& p, float x, float y) {
  PlotTitleText(x + p.width(), y + 0.45f * p.baseHeight, p.exponentHeight, p.exponent.view(), 0.0f,
                p.exponent.count);
  PlotTitleText(x + p.baseWidth, y, p.baseHeight, kPowerBase, 0.0f, 2);
}

// Height above the baseline of digits, per unit of text height (the kit's
// character cell is 1.28 text heights, its digits two thirds of the cell).
constexpr float kDigitTop = 0.85f;
// Least room between two labels of one axis, per unit of label height.
constexpr float kLabelGap = 0.25f;

// The stretch of one label along its axis (relative page units, lo <= hi).
struct LabelSpan {
  float lo = 0, hi = 0;
};

LabelSpan Span(float a, float b) { return {std::min(a, b), std::max(a, b)}; }

// Whether the label of key k is drawn at stride `stride`: keys on whole
// multiples of it (a negative exponent included).
bool OnStride(int key, int stride) { return key % stride == 0; }

// Labels drawn at `stride` keep `gap` apart: the spans of the labels drawn, in
// tick order, are compared with the one drawn before.
bool StrideFits(const std::vector<LabelSpan>& spans, const std::vector<int>& keys, int stride, float gap) {
  const LabelSpan* last = nullptr;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    if (!OnStride(keys[k], stride)) continue;
    const LabelSpan& a = spans[k];
    if (last && a.lo < last->hi + gap && last->lo < a.hi + gap) return false;
    last = &a;
  }
  return true;
}

// Labels that would overlap are thinned: the smallest stride of `least` and
// then 2, 5, 10, 20, 50, ... at which the labels on its multiples keep `gap`
// apart along the axis (keys: the decade exponents of a log axis, the tick
// numbers from 0 of a linear one). The ticks are drawn whatever it is; a stride
// that leaves no key of the axis on a multiple keeps the first label.
int LabelStride(const std::vector<LabelSpan>& spans, const std::vector<int>& keys, float gap, int least = 1) {
  const int n = static_cast<int>(spans.size());
  if (StrideFits(spans, keys, least, gap)) return least;
  for (int decade = 1; decade <= 1000000; decade *= 10) {
    for (const int m : {1, 2, 5}) {
      const int stride = m * decade;
      if (stride <= least) continue;
      if (stride >= n || StrideFits(spans, keys, stride, gap)) return stride;
    }
  }
  return n;
}

// Whether label k (0-based, of keys) is drawn: on the stride, or the first label
// when the stride leaves the axis none.
std::vector<bool> DrawnLabels(const std::vector<int>& keys, int stride) {
  std::vector<bool> drawn(keys.size(), false);
  bool any = false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    drawn[k] = OnStride(keys[k], stride);
    any = any || drawn[k];
  }
  if (!any && !drawn.empty()) drawn[0] = true;
  return drawn;
}

// Bottom labels nearer than `gap` to the neighbour's (room.ClearOf) are left
// out; room.Reach becomes the greatest x of the labels left drawn.
void KeepClearOfNeighbour(std::vector<bool>& drawn, const std::vector<LabelSpan>& spans, float gap,
                          BottomLabelRoom& room) {
  room.Reach = -1e30f;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    if (drawn[k] && spans[k].lo < room.ClearOf + gap) drawn[k] = false;
    if (drawn[k]) room.Reach = std::max(room.Reach, spans[k].hi);
  }
}

void LabelLogYAxis(Extents& ex, float X, float Y0, float TICK, float LENGTH, float SIZE, int FIRST, int N) {
  const float s = LENGTH > 0.0f ? 1.0f : -1.0f;
  // Each label as it would be drawn: a power of ten (e < -3 or e > 3) on the
  // baseline of the plain labels, the end labels moved inwards alike.
  struct Placed {
    bool power = false;
    PowerLabel p;
    LabelText t;
    float h = 0, w = 0, x = 0, y = 0;
  };
  const std::size_t count = static_cast<std::size_t>(N + 1);
  std::vector<Placed> labels(count);
  std::vector<LabelSpan> spans(count);
  std::vector<int> keys(count);
  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    Placed& l = labels[at];
    const int e = FIRST + i - 1;
    keys[at] = e;
    float y = Y0 + static_cast<float>(i - 1) * LENGTH;
    if (i == 1) y = y + 0.9375f * SIZE * s;
    if (i == N + 1) y = y - 0.9375f * SIZE * s;
    l.power = e < -3 || e > 3;
    if (l.power) {
      l.p = MeasurePower(e, SIZE);
      l.w = l.p.width();
      // Right of the edge: raised by half a plain label's height, as the plain labels there are.
      l.x = TICK > 0.0f ? X - TICK - 0.1f * SIZE - l.w : X - TICK + SIZE;
      l.y = TICK > 0.0f ? y : y + 0.5f * LabelHeight(1.3f * SIZE);
      spans[at] = Span(l.y, l.y + 0.45f * l.p.baseHeight + kDigitTop * l.p.exponentHeight);
    } else {
      const float value = PowerOfTen(e);
      l.t = Format(value, LogDecimals(e, value));
      l.h = LabelHeight(1.3f * SIZE);
      l.w = PlotTextWidth(l.h, l.t.view(), 0.0f, l.t.count);
      l.x = TICK > 0.0f ? X - TICK - 0.1f * SIZE : X - TICK + SIZE;
      l.y = y;
      const float base = TICK > 0.0f ? y : y + 0.5f * l.h;  // PlotNumberText raises by half the height
      spans[at] = Span(base, base + kDigitTop * l.h);
    }
  }
  const std::vector<bool> drawn =
      DrawnLabels(keys, LabelStride(spans, keys, kLabelGap * LabelHeight(1.3f * SIZE)));

  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const Placed& l = labels[at];
    const float yi = Y0 + static_cast<float>(i - 1) * LENGTH;
    Line(X, yi, X - TICK, yi);
    if (drawn[at]) {
      if (TICK > 0.0f) {
        ex.LeastX = std::min(ex.LeastX, l.power ? l.x : l.x - l.w);
      } else {
        ex.GreatestX = std::max(ex.GreatestX, l.x + l.w);
      }
      if (l.power) {
        DrawPower(l.p, l.x, l.y);
      } else if (TICK > 0.0f) {
        PlotTitleText(l.x, l.y, l.h, l.t.view(), 0.0f, l.t.count);
      } else {
        PlotNumberText(l.x, l.y, l.h, l.t.view(), 0.0f, l.t.count);
      }
    }
    if (i <= N) {
      for (int k = 2; k <= 9; ++k) {
        const float y = yi + LENGTH * std::log10(static_cast<float>(k));
        Line(X, y, X - 0.5f * TICK, y);
      }
    }
  }
}

void LabelLinearYAxis(Extents& ex, float X, float Y0, float TICK, float START, float STEP, float LENGTH,
                      float SIZE, int MINOR, int N) {
  const float s = LENGTH > 0.0f ? 1.0f : -1.0f;
  const float h = LabelHeight(1.5f * SIZE);
  const std::size_t count = static_cast<std::size_t>(N + 1);
  std::vector<LabelText> texts(count);
  std::vector<float> ys(count);
  std::vector<LabelSpan> spans(count);
  std::vector<int> keys(count);
  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    float y = Y0 + static_cast<float>(i - 1) * LENGTH;
    if (i == 1) y = y + 0.9375f * SIZE * s;
    if (i == N + 1) y = y - 0.9375f * SIZE * s;
    texts[at] = LinearLabel(i, START, STEP, MINOR, false);
    ys[at] = y;
    spans[at] = Span(y, y + kDigitTop * h);  // on either side the baseline is y
    keys[at] = i - 1;
  }
  const std::vector<bool> drawn = DrawnLabels(keys, LabelStride(spans, keys, kLabelGap * h));

  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const float yi = Y0 + static_cast<float>(i - 1) * LENGTH;
    Line(X, yi, X - TICK, yi);
    const LabelText& t = texts[at];
    const float y = ys[at];
    if (drawn[at]) {
      const float w = PlotTextWidth(h, t.view(), 0.0f, t.count);
      if (TICK > 0.0f) {
        const float x = X - TICK - 0.1f * SIZE;
        ex.LeastX = std::min(ex.LeastX, x - w);
        PlotTitleText(x, y, h, t.view(), 0.0f, t.count);
      } else {
        const float x = X - TICK + 0.1f * SIZE;
        ex.GreatestX = std::max(ex.GreatestX, x + w);
        // Lowered by half the height: cancels the half-height rise of PlotNumberText.
        PlotNumberText(x, y - 0.5f * h, h, t.view(), 0.0f, t.count);
      }
    }
    if (i <= N && MINOR > 0) {
      for (int k = 1; k <= MINOR; ++k) {
        const float ym = yi + LENGTH * static_cast<float>(k) / static_cast<float>(MINOR);
        Line(X, ym, X - 0.5f * TICK, ym);
      }
    }
  }
}

void LabelLogXAxis(Extents& ex, BottomLabelRoom& room, float Y, float X0, float TICK, float LENGTH,
                   float SIZE, int FIRST, int N) {
  const int leftmost = LENGTH > 0.0f ? 1 : N + 1;
  // Plain labels and powers of ten share one baseline; each is centred on its
  // tick but the leftmost, which starts there (clear of the y axis labels).
  const float yb = Y - 0.5f * TICK;
  const float yl = yb - SIZE - 1.2f * SIZE;
  const float h = LabelHeight(1.3f * SIZE);
  struct Placed {
    bool power = false;
    PowerLabel p;
    LabelText t;
    float left = 0, w = 0;
  };
  const std::size_t count = static_cast<std::size_t>(N + 1);
  std::vector<Placed> labels(count);
  std::vector<LabelSpan> spans(count);
  std::vector<int> keys(count);
  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    Placed& l = labels[at];
    const int e = FIRST + i - 1;
    const float xi = X0 + static_cast<float>(i - 1) * LENGTH;
    keys[at] = e;
    l.power = e < -3 || e > 3;
    if (l.power) {
      l.p = MeasurePower(e, SIZE);
      l.w = l.p.width();
    } else {
      const float value = PowerOfTen(e);
      l.t = Format(value, LogDecimals(e, value));
      l.w = PlotTextWidth(h, l.t.view(), 0.0f, l.t.count);
    }
    l.left = i == leftmost ? xi : xi - 0.5f * l.w;
    spans[at] = Span(l.left, l.left + l.w);
  }
  std::vector<bool> drawn = DrawnLabels(keys, LabelStride(spans, keys, kLabelGap * h));
  KeepClearOfNeighbour(drawn, spans, kLabelGap * h, room);

  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const Placed& l = labels[at];
    const float xi = X0 + static_cast<float>(i - 1) * LENGTH;
    Line(xi, Y, xi, Y - TICK);
    ex.LeastY = std::min(ex.LeastY, yl - 0.65f * SIZE);
    if (drawn[at]) {
      if (l.power) {
        DrawPower(l.p, l.left, yl);
      } else {
        PlotTitleText(l.left + l.w, yl, h, l.t.view(), 0.0f, l.t.count);
      }
    }
    if (i <= N) {
      for (int k = 2; k <= 9; ++k) {
        const float x = xi + LENGTH * std::log10(static_cast<float>(k));
        Line(x, Y, x, Y - 0.5f * TICK);
      }
    }
  }
}

void LabelLinearXAxis(Extents& ex, BottomLabelRoom& room, float X0, float Y, float TICK, float START,
                      float STEP, float LENGTH, float SIZE, int MINOR, int N) {
  ex.LeastY = 1e30f;  // the lowest label position of this axis alone
  const bool geometric = MINOR <= 0;
  const bool thinned = geometric && N > 9;
  const float yl = Y - TICK - SIZE - 1.7f * SIZE;

  // First pass: the widest label decides how many ticks each label needs, and
  // labels that would still overlap are thinned further.
  const float h = LabelHeight(1.5f * SIZE);
  const std::size_t count = static_cast<std::size_t>(N + 1);
  std::vector<LabelText> texts(count);
  std::vector<LabelSpan> spans(count);
  std::vector<int> keys(count);
  float widest = 0.0f;
  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const LabelText& t = texts[at] = LinearLabel(i, START, STEP, MINOR, true);
    widest = std::max(widest, static_cast<float>(t.count) * h);
    ex.LeastY = std::min(ex.LeastY, yl);
    const float x = X0 + static_cast<float>(i - 1) * LENGTH - static_cast<float>(t.count) * 0.43f * SIZE;
    spans[at] = Span(x, x + PlotTextWidth(h, t.view(), 0.0f, t.count));
    keys[at] = i - 1;
  }
  int stride = thinned ? 2 : 1;
  if (widest > std::fabs(LENGTH)) {
    stride = static_cast<int>(widest / std::fabs(LENGTH)) + 1;
    if (thinned && stride < 2) stride = 2;
  }
  std::vector<bool> drawn = DrawnLabels(keys, LabelStride(spans, keys, kLabelGap * h, stride));
  KeepClearOfNeighbour(drawn, spans, kLabelGap * h, room);

  for (int i = 1; i <= N + 1; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const float xi = X0 + static_cast<float>(i - 1) * LENGTH;
    Line(xi, Y, xi, Y - TICK);
    if (drawn[at]) {
      const LabelText& t = texts[at];
      PlotNumberText(spans[at].lo, yl, h, t.view(), 0.0f, t.count);
    }
    if (i <= N && MINOR > 0) {
      for (int k = 1; k <= MINOR; ++k) {
        const float xm = xi + LENGTH * static_cast<float>(k) / static_cast<float>(MINOR);
        Line(xm, Y, xm, Y - 0.5f * TICK);
      }
    }
  }
}

}  // namespace

int LabelDecimals(float value) {
  const float a = std::fabs(value);
  if (a == 0.0f) return -1;
  // Whole when it equals trunc(a + 0.00001); from 2^31 up the integer conversion is
  // out of range and the value counts as not whole.
  if (a < 2147483648.0f) {
    const float whole = static_cast<float>(static_cast<std::int32_t>(a + 0.00001f));
    if (a == whole) return -1;
  }
  if (a >= 100.0f) return 0;
  if (a >= 10.0f) return 1;
  if (a >= 1.0f) return 2;
  return 3;
}

void DrawAxes(GraphFrame& f) {
  BottomLabelRoom room;
  DrawAxes(f, room);
}

void DrawAxes(GraphFrame& f, BottomLabelRoom& room) {
  room.Reach = -1e30f;
  Extents ex{f.LabelExtent[0], f.LabelExtent[1], f.LabelExtent[2]};
  f.IntervalsX = std::abs(f.IntervalsX);
  f.IntervalsY = std::abs(f.IntervalsY);
  const int nx = f.IntervalsX;
  const int ny = f.IntervalsY;
  const float lx = std::fabs(f.LengthX);
  const float ly = std::fabs(f.LengthY);
  const float wx = static_cast<float>(nx) * lx;
  const float wy = static_cast<float>(ny) * ly;
  if (IsNaNReal(wx) || IsNaNReal(wy)) return;
  const float x0 = f.LengthX < 0.0f ? static_cast<float>(nx) * f.LengthX : 0.0f;
  const float y0 = f.LengthY < 0.0f ? static_cast<float>(ny) * f.LengthY : 0.0f;
  const float x1 = x0 + wx;
  const float y1 = y0 + wy;
  if (!(wx * wy > 0.0f)) return;

  // One tick length sizes the whole drawing.
  float t = 0.035f * std::sqrt(wx * wy);
  if (static_cast<bool>(f.TickLimitOn)) t = std::min(f.TickLimit, t);
  if (static_cast<bool>(f.ShowTitleX)) t = std::min(std::fabs(0.2f * f.LengthX), t);
  t = std::min(std::fabs(0.2f * f.LengthY), t);
  if (t < 0.1f) t = 0.12f;

  // Large frames get their lines stroked twice, the second 0.01 further right or higher.
  const bool twice = !static_cast<bool>(f.SingleTicks) && !(wx <= 12.0f && wy <= 7.0f);
  auto stroke = [&](float ax, float ay, float bx, float by, float dx, float dy) {
    Line(ax, ay, bx, by);
    if (twice) Line(ax + dx, ay + dy, bx + dx, by + dy);
  };
  for (int i = 1; i <= nx + 1; ++i) {
    const float x = x0 + static_cast<float>(i - 1) * lx;
    if (i == 1) {
      stroke(x, y0, x, y1, 0.01f, 0.0f);
    } else if (i == nx + 1) {
      stroke(x, y1, x, y0, 0.01f, 0.0f);
    } else {
      stroke(x, y1 - t, x, y1, 0.01f, 0.0f);
    }
    ex.LeastX = std::min(ex.LeastX, x);
    ex.GreatestX = std::max(ex.GreatestX, x);
  }
  for (int j = 1; j <= ny + 1; ++j) {
    const float y = y0 + static_cast<float>(j - 1) * ly;
    if (j == 1) {
      stroke(x0, y, x1, y, 0.0f, 0.01f);
    } else if (j == ny + 1) {
      stroke(x1, y, x0, y, 0.0f, 0.01f);
    } else {
      stroke(x1 - t, y, x1, y, 0.0f, 0.01f);
    }
  }

  if (static_cast<bool>(f.ShowTitleX)) {
    if (f.StepX != 0.0f) {
      LabelLinearXAxis(ex, room, 0.0f, y0, t, f.StartX, f.StepX, f.LengthX, t, f.FirstDecadeX, nx);
    } else {
      LabelLogXAxis(ex, room, y0, 0.0f, t, f.LengthX, t, f.FirstDecadeX, nx);
    }
  }
  auto labelY = [&](float x, float tick) {
    if (f.StepY != 0.0f) {
      LabelLinearYAxis(ex, x, 0.0f, tick, f.StartY, f.StepY, f.LengthY, t, f.FirstDecadeY, ny);
    } else {
      LabelLogYAxis(ex, x, 0.0f, tick, f.LengthY, t, f.FirstDecadeY, ny);
    }
  };
  if (static_cast<bool>(f.ShowTitleY)) labelY(x0, t);
  if (static_cast<bool>(f.ShowTitleY2)) labelY(x1, -t);

  f.LabelExtent[0] = ex.LeastX;
  f.LabelExtent[1] = ex.GreatestX;
  f.LabelExtent[2] = ex.LeastY;
}
