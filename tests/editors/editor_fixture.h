#pragma once
// Editor tests run under a kit test script with the main window open.

#include <gtest/gtest.h>

#include "forward/forward_state.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.width = 800;
    layout.height = 600;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
  }
  void TearDown() override {
    KitScriptEnd();
    KitWindowClose();
  }
};

// Editor tests over every data type: the MaxMin editor takes its fixed coil
// spacing (100 m), height (1 m) and frequency (1000 Hz) from the forward state,
// which goes back to its start-up values afterwards.
class EveryEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    MaxMinFixedParameters.Spacing = 100.0f;
    MaxMinFixedParameters.Height = 1.0f;
    MaxMinFixedParameters.Frequency = 1000.0f;
  }
  void TearDown() override {
    ResetForwardState();
    EditorTest::TearDown();
  }
};
