#pragma once
// Editor tests run under a kit test script with the main window open.

#include <gtest/gtest.h>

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
