#pragma once
// Each kit test starts from a fresh kit under a test script, with the test
// resources installed, and closes every window and dialog afterwards.

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_script.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "test_resources.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    InstallTestResources();
    KitScriptBegin();
  }
  void TearDown() override {
    KitScriptEnd();
    KitWindowClose();
    ClearExtraResources();
  }

  // Opens the main window with the test menu and the seven-part status bar.
  static void OpenMain(int width = 600, int height = 400) {
    KitWindowSpec layout;
    layout.x = 40;
    layout.y = 30;
    layout.width = width;
    layout.height = height;
    layout.menu = kTestMenu;
    layout.title = "Main   ";
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    KitStatusBarParts(kStatusPartWidths);
  }

  // Drops every queued message (for example the resizes of a user's resize).
  static void Drain() {
    int type = 0;
    KitMessage m;
    do {
      KitPeekMessage(type, m);
    } while (type != kKitNoMessage);
  }

  // The next message, which must be there.
  static KitMessage Next(int expectedType) {
    int type = 0;
    KitMessage m;
    KitGetMessage(type, m);
    EXPECT_EQ(type, expectedType);
    return m;
  }
};
