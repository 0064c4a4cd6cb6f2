/*
 * Evaluates order-0 and order-1 Hankel transforms with a digital filter: starting at the table
 * node nearest g·b, one walk adds weighted kernel values outward in both directions, nodes 0.2
 * apart in ln lambda, until the terms fall below the tolerance. QHANKL takes a complex kernel that
 * also receives b and reports through the trace writer; HankelFilterAdaptive takes a real kernel
 * and reports through the console writer, which prints to stdout until replaced. Both writers are
 * file-level state set before a call; a null writer silences messages.
 */
#include "forward/em_hankel.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "forward/hankel283_weights.h"
#include "forward/hankel_scaled_weights.h"

namespace {

void WriteToStdout(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Null by default, so QHANKL prints nothing until SetQhanklTraceWriter installs a writer.
HankelLineWriter g_trace_writer = nullptr;
HankelLineWriter g_console_writer = WriteToStdout;

void Emit(HankelLineWriter w, std::string_view line) {
  if (w != nullptr) w(line);
}

std::string OrderLine(int order) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%5d", order);
  return std::string(" ") + buf + " HANKEL TRANSFORM NOT AVAILABLE- USE 0 OR 1";
}

std::string OffEdgeLine(float g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%15.7E", static_cast<double>(g));
  return std::string(" STARTING VALUE G = ") + buf + " IS OFF FILTER EDGE";
}

double Magnitude(ComplexF z) {
  const double re = z.real(), im = z.imag();
  return std::sqrt(re * re + im * im);
}
double Magnitude(float v) { return std::fabs(static_cast<double>(v)); }

// Equals tolerance times |s|; each part is scaled before squaring.
double Threshold(float tolerance, ComplexF s) {
  const double re = static_cast<double>(tolerance) * s.real();
  const double im = static_cast<double>(tolerance) * s.imag();
  return std::sqrt(re * re + im * im);
}
double Threshold(float tolerance, float s) { return std::fabs(static_cast<double>(tolerance) * s); }

// One direction of the walk: its lambda, its table index and the magnitudes of
// its last two tested terms.
struct Direction {
  float lambda;
  int index;
  // Starting at 1e30 means a direction cannot finish until it has three tested terms under the
  // threshold.
  double older = 1e30;
  double newer = 1e30;
  bool finished = false;
};

// The walk shared by both transforms. V is ComplexF or float; eval(lambda)
// gives the kernel value. strict_edges: QHANKL's handling of the table ends.
template <typename V, typename Eval>
V Walk(Eval eval, float g, float b, float tolerance, int order, bool strict_edges, HankelLineWriter writer) {
  // Any other order emits a message and yields zero.
  if (order != 0 && order != 1) {
    Emit(writer, OrderLine(order));
    return V{};
  }
  // Node nearest to g: y_i = exp(0.2 i - 26.30668) = g b, rounded (INT truncates toward zero).
  int i0 = 141;
  if (g > 0) {
    const float pos = (std::log(g * b) + 26.30668f) * 5.0f + 0.5f;
    if (!(pos >= 1.0f && pos < static_cast<float>(kHankelPoints + 1))) {
      Emit(writer, OffEdgeLine(g));
      return V{};
    }
    i0 = static_cast<int>(pos);
  }
  // The table holds one block of kHankelPoints weights per order, and weight(i) is 1-based within
  // that block.
  const int offset = kHankelPoints * order;
  const auto& table = HankelScaledWeights();
  auto weight = [offset, &table](int i) { return table[static_cast<std::size_t>(offset + i - 1)]; };

  const float lambda0 = std::exp(0.2f * static_cast<float>(i0) - 26.30668f) / b;
  V sum = weight(i0) * eval(lambda0);
  double largest = Magnitude(sum);
  double threshold = 1e30;
  Direction up{lambda0, i0};
  Direction down{lambda0, i0};

  // Adds the term at the direction's new node and applies the stopping test.
  auto step = [&](Direction& d, float factor, bool test) {
    d.lambda *= factor;
    const V t = weight(d.index) * eval(d.lambda);
    sum += t;
    const double mt = Magnitude(t);
    if (mt > largest) largest = mt;
    if (test) {
      threshold = Threshold(tolerance, sum);
      // A term ends its direction only if it and the two previous tested terms are below
      // tolerance·|sum| and it is also below tolerance times the largest term so far.
      if (mt < threshold && d.older < threshold && d.newer < threshold &&
          mt < std::fabs(static_cast<double>(tolerance) * largest)) {
        d.finished = true;
      }
      d.older = d.newer;
      d.newer = mt;
    }
  };

  for (;;) {
    if (!up.finished) {
      ++up.index;
      if (up.index > kHankelPoints) {
        up.finished = true;
        // With strict edges, running off the upward end returns the partial sum at once, while
        // running off the downward end only emits a message.
        if (strict_edges) {
          Emit(writer, " LOW EDGE OF FILTER (QHANKL)");
          Emit(writer, OffEdgeLine(g));
          return sum * kHankelWeightUnscale / b;
        }
      } else {
        // The factor is e^0.2, and testing begins only more than five nodes above i0.
        step(up, 1.2214028f, up.index > i0 + 5);
      }
    }
    if (!down.finished) {
      --down.index;
      if (down.index < 1) {
        down.finished = true;
        if (strict_edges) Emit(writer, " HIGH EDGE OF FILTER (QHANKL)");
      } else {
        step(down, 0.8187308f, down.index <= i0 - 5);
      }
    }
    if (up.finished && down.finished) return sum * kHankelWeightUnscale / b;
    // A threshold of exactly 0 means the sum was zero at a test, and the walk then returns zero.
    if (threshold == 0.0) return V{};
  }
}

}  // namespace

void SetQhanklTraceWriter(HankelLineWriter writer) { g_trace_writer = writer; }
HankelLineWriter QhanklTraceWriter() { return g_trace_writer; }
void SetHankelConsoleWriter(HankelLineWriter writer) { g_console_writer = writer; }

ComplexF QHANKL(QhanklKernel kernel, float g, float b, float tolerance, int order) {
  auto eval = [kernel, b](float lambda) { return kernel(lambda, b); };
  return Walk<ComplexF>(eval, g, b, tolerance, order, true, g_trace_writer);
}

float HankelFilterAdaptive(float g, RealHankelKernel kernel, float b, float& tolerance, int order) {
  if (order == 0 || order == 1) {
    // A too-small tolerance is written back to the caller as 1e-7.
    if (tolerance <= 1e-8f) tolerance = 1e-7f;
  }
  auto eval = [kernel](float lambda) { return kernel(lambda); };
  return Walk<float>(eval, g, b, tolerance, order, false, g_console_writer);
}
