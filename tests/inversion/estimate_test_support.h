#pragma once
// Fixtures of the estimate and smooth-model tests: DC soundings from lists of
// spacings and values, and a scripted main window in which message boxes are
// answered and the status bar and menu states can be read back.

#include <gtest/gtest.h>

#include <vector>

#include "core/sounding_record.h"

// A sounding of data type `type` with TIME(:, 1) = spacings and VOLTS(:, 1) =
// values (one value column, masks in use, none set), a one-layer model of
// 10 ohm-m, and SVOLT allocated.
SoundingRecord DcSounding(const char* type, const std::vector<float>& spacings,
                          const std::vector<float>& values);

// The resistivity at depth z (in the model's length unit) of a layered model
// whose PAR holds thicknesses or, with DepthsGiven, depths.
float ResistivityAtDepth(const SoundingRecord& r, float z);

// Opens the main window (menu kMenuMain, seven status-bar parts) under a test
// script; message boxes must be answered (KitScriptAnswerMessageBox) or the
// test fails. The inversion hooks are emptied.
class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Ends and begins the script again: the message-box log starts empty.
  void RestartScript();
};
