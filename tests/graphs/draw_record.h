#pragma once
// Test support: the pen layer drawing into the kit's record of primitives of the
// main window, and small readers of that record.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphs/pen_plot.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"

// A fresh pen state, a reset plot (units 0..10 x 0..8, no clear) and an empty record.
class PenRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetPenState();
    KitWindowSelect(kKitMainWindow);
    KitDrawMode("N");
    PenPlot(0.0f, 0.0f, 1);
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitDrawMode("N");
  }

  static const std::vector<KitPrimitive>& Record() { return KitDrawRecord(kKitMainWindow); }

  static std::vector<KitPrimitive> OfKind(KitPrimitiveKind kind) {
    std::vector<KitPrimitive> out;
    for (const KitPrimitive& p : Record()) {
      if (p.kind == kind) out.push_back(p);
    }
    return out;
  }
  static std::vector<KitPrimitive> Lines() { return OfKind(KitPrimitiveKind::kLine); }
  static std::vector<KitPrimitive> Texts() { return OfKind(KitPrimitiveKind::kText); }
  static std::vector<std::string> TextStrings() {
    std::vector<std::string> out;
    for (const KitPrimitive& p : Texts()) out.push_back(p.text);
    return out;
  }
};

inline float LineLength(const KitPrimitive& p) { return std::hypot(p.x2 - p.x1, p.y2 - p.y1); }

// A line from (x1, y1) to (x2, y2) within tol.
#define EXPECT_LINE(p, X1, Y1, X2, Y2)  \
  do {                                  \
    const KitPrimitive line_ = (p);     \
    EXPECT_NEAR(line_.x1, (X1), 1e-4f); \
    EXPECT_NEAR(line_.y1, (Y1), 1e-4f); \
    EXPECT_NEAR(line_.x2, (X2), 1e-4f); \
    EXPECT_NEAR(line_.y2, (Y2), 1e-4f); \
  } while (0)
