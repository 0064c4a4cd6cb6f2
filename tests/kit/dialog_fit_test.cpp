// Every dialog of the program on a 1280 x 768 screen: wholly on the screen, its push
// buttons inside it and shown, no two of its fields on top of each other; and a
// remembered position that would put a dialog partly off the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit_fixture.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_shell_ids.h"

namespace {

// The frame a window manager adds, as the kit keeps room for it.
constexpr int kTitle = 32, kBorder = 8;

bool Inside(const KitScriptRect& inner, int width, int height) {
  return inner.x >= 0 && inner.y >= 0 && inner.x + inner.width <= width && inner.y + inner.height <= height;
}

// The dialog with the frame around it (placed at the dialog's position, as the
// program records it) on the 1280 x 768 screen.
bool OnScreen(int dialog, const KitScriptRect& d) {
  WDialogSelect(dialog);
  const int x = KitInfoDialog(kKitDialogX), y = KitInfoDialog(kKitDialogY);
  return x >= 0 && y >= 0 && x + d.width + 2 * kBorder <= 1280 && y + d.height + kTitle + kBorder <= 768;
}

bool Overlap(const KitScriptRect& a, const KitScriptRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const KitScriptRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

class DialogFitTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenMain(768, 559);
    KitScriptScreenArea(1280, 768);
  }
};

TEST_F(DialogFitTest, EveryDialogFitsTheScreenWithItsButtonsAndNoFieldOverAnother) {
  const std::vector<int> ids = ProgramDialogIds();
  ASSERT_GT(ids.size(), 40u);
  for (int id : ids) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    ASSERT_EQ(WDialogLoad(id), 0);
    WDialogShow(-1, -1, 0, kKitSemiModeless);
    const KitScriptRect d = KitScriptDialogRect(id);
    ASSERT_GT(d.width, 0);
    EXPECT_TRUE(OnScreen(id, d)) << Describe(d);
    // The fields of the dialog's body (not those inside a group box or on a tab page).
    std::vector<std::pair<int, KitScriptRect>> body;
    for (const DialogField& f : FindDialogResource(id)->fields) {
      if (f.id == 0) continue;
      const KitScriptRect r = KitScriptFieldRect(id, f.id);
      if (f.kind == FieldKind::kPushButton) {
        EXPECT_GT(r.width, 0) << "button " << f.id << " hidden";
        EXPECT_TRUE(Inside(r, d.width, d.height)) << "button " << f.id << " at " << Describe(r);
      }
      if (f.box == 0 && r.width > 0) body.emplace_back(f.id, r);
    }
    for (std::size_t i = 0; i < body.size(); ++i)
      for (std::size_t j = i + 1; j < body.size(); ++j)
        EXPECT_FALSE(Overlap(body[i].second, body[j].second))
            << "fields " << body[i].first << " and " << body[j].first;
    WDialogUnload(id);
  }
}

TEST_F(DialogFitTest, ARememberedPositionPartlyOffTheScreenIsMovedOn) {
  struct Case {
    int dialog, x, y;
    bool kept;  // the position fits as it is
  };
  const Case cases[] = {{kDialogFontParameters, 100, 80, true},
                        {kDialogFontParameters, 1200, 700, false},
                        {kDialogFontParameters, 5000, -40, false},
                        {kDialogEmConductivityData, 1100, 600, false},
                        {kDialogEmConductivityData, -1, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialog) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    ASSERT_EQ(WDialogLoad(c.dialog), 0);
    WDialogShow(c.x, c.y, 0, kKitSemiModeless);
    const KitScriptRect d = KitScriptDialogRect(c.dialog);
    EXPECT_TRUE(OnScreen(c.dialog, d)) << Describe(d);
    const KitScriptRect ok = KitScriptFieldRect(c.dialog, kButtonOk);
    EXPECT_TRUE(Inside(ok, d.width, d.height)) << Describe(ok);
    if (c.kept) {
      EXPECT_EQ(KitInfoDialog(kKitDialogX), c.x);
      EXPECT_EQ(KitInfoDialog(kKitDialogY), c.y);
    }
    WDialogUnload(c.dialog);
  }
}

}  // namespace
