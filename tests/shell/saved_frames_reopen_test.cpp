// The graph frames a resistivity/IP sounding holds after the commands that set
// them, in the running program: Edit > Model with layer IP values a rounding step
// apart lays the IP panel out on an axis the graphs draw, and File > Save As
// writes it so that File > Open reads it with no repair message; and so does
// every frame after any run of typed models, View Properties values and Unzooms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "graphs/unusable_frames.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "saved_projects.h"

namespace {

namespace fs = std::filesystem;

constexpr int kModelDialog = kDialogResistivityIpModel;
constexpr int kModelGrid = kFieldModelIpGrid;
constexpr int kIpColumn = 4;

// A float as typed: nine significant digits give back the same value.
std::string Typed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

class SavedFramesReopenTest : public savedprojects::SavedProjectTest {
 protected:
  // A Schlumberger sounding with IP and a model of four layers, as File > New takes it.
  void MakeIpSounding() {
    ShellStateRecord& sh = Shell();
    const DataTypeName previous = sh.S.D.H.DataType;
    savedprojects::FillData(sh, "DCIP");
    sh.S.M.LayerCount = 4;
    sh.S.M.ValuesPerLayer = 1;
    ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
    savedprojects::SetModel(sh.S, 1.0f);
    DocumentReset(kCmdNewDcIpSounding, previous, true);
    ASSERT_EQ(sh.S.M.ValuesPerLayer, 2);
    ASSERT_EQ(sh.S.M.LayerCount, 4);
  }

  // Edit > Model: the layers' IP values typed, one a row, then OK.
  void TypeIpValues(const std::vector<std::string>& values) {
    KitScriptAddStep([values] {
      for (std::size_t i = 0; i < values.size(); ++i)
        KitScriptUserGridCell(kModelDialog, kModelGrid, kIpColumn, static_cast<int>(i) + 1,
                              values[i].c_str());
      KitScriptUserGridCell(kModelDialog, kModelGrid, 2, 1);
    });
    KitScriptAddStep([] { KitScriptUserClick(kModelDialog, kButtonOk); });
    ASSERT_TRUE(Command(kCmdEditModel));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
  }

  // File > Save As `name`, then File > Open of it: the frames read back are the
  // ones held before the save; the messages Open gave, "" for none.
  std::string SaveAsAndOpen(const std::string& name) {
    ShellStateRecord& sh = Shell();
    const fs::path path = folder_ / name;
    KitScriptBegin();
    KitScriptAnswerFileSelector(path.string());
    EXPECT_TRUE(Command(kCmdSaveAs));
    const recordsnap::Snapshot held = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    EXPECT_EQ(Open(path), kProjectCommandDone);
    std::string messages;
    for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) messages += box.message + "\n";
    const recordsnap::Snapshot reopened = shelltest::DocumentSnapshot(sh);
    for (const char* frames : {"DataFrames", "ModelFrames"})
      EXPECT_EQ(recordsnap::Changed(recordsnap::Only(held, frames), recordsnap::Only(reopened, frames)), "");
    return messages;
  }
};

TEST_F(SavedFramesReopenTest, IpValuesARoundingStepApartAreLaidOutOnAnAxisTheFileKeeps) {
  MakeIpSounding();
  ShellStateRecord& sh = Shell();
  TypeIpValues({"4", "4", "4", "4.000001"});
  const LayerModel& m = sh.S.M;
  ASSERT_EQ(m.PAR(5), 4.0f);
  ASSERT_EQ(m.PAR(8), 4.000001f);
  ASSERT_NE(m.PAR(8), m.PAR(5));
  // In memory, a panel the graphs draw, every layer's IP value on its axis.
  const GraphFrame& ip = sh.ModelFrames[1];
  EXPECT_EQ(GraphFrameFault(ip, FrameUse::kModelPanel), "");
  for (int k = 5; k <= 8; ++k) EXPECT_TRUE(OnAxisX(m.PAR(k), ip)) << k;
  EXPECT_EQ(SaveAsAndOpen("Close.ZTB"), "");
  EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
  EXPECT_EQ(GraphFrameFault(sh.ModelFrames[1], FrameUse::kModelPanel), "");
}

// Random rounds of one command each: IP values of any magnitude a few rounding
// steps apart typed into Edit > Model, division values typed into View Properties'
// linear pages (taken or refused), or View > Unzoom. After each the frames in
// memory are ones the graphs draw, and Save As and Open keep them with no message.
TEST_F(SavedFramesReopenTest, AnyRunOfModelsDivisionsAndUnzoomsSavesFramesOpenTakes) {
  MakeIpSounding();
  ShellStateRecord& sh = Shell();
  std::mt19937 random(2026);
  std::uniform_real_distribution<float> exponent(-2.0f, 7.0f);
  std::uniform_int_distribution<int> roundingSteps(0, 3), major(1, 7), pick(0, 3);
  const auto magnitude = [&] { return std::pow(10.0f, exponent(random)); };
  for (int round = 0; round < 24; ++round) {
    const int action = round < 3 ? 0 : pick(random) % 3;
    SCOPED_TRACE("round " + std::to_string(round) + ", action " + std::to_string(action));
    if (action == 0) {
      float v = magnitude();
      std::vector<std::string> values;
      for (int layer = 0; layer < 4; ++layer) {
        values.push_back(Typed(v));
        for (int s = roundingSteps(random); s > 0; --s) v = std::nextafter(v, 1e30f);
      }
      TypeIpValues(values);
    } else if (action == 1) {
      // A start far off (or a value the axis holds) and a step of any size; a
      // refusal is answered and the dialog cancelled.
      struct Page {
        int page, start, step, count;
      };
      const Page pages[] = {{kPageModelIp, kFieldModelIpStart, kFieldModelIpStep, kFieldModelIpMajor},
                            {kPagePhase, kFieldPhaseStart, kFieldPhaseStep, kFieldPhaseMajor}};
      const Page& p = pages[random() % 2];
      const std::string start = Typed(random() % 2 ? magnitude() : 0.0f);
      const std::string step = Typed(magnitude() * 1e-7f * static_cast<float>(1 + random() % 100));
      const std::string count = std::to_string(major(random));
      KitScriptEscapeUnasked(true);
      KitScriptAddStep([&] {
        KitScriptUserEnter(p.page, p.start, start);
        KitScriptUserEnter(p.page, p.step, step);
        KitScriptUserEnter(p.page, p.count, count);
        KitScriptUserClick(kDialogViewPropertiesIp, kButtonOk);
        KitScriptAddStep([] {
          if (KitDialogIsVisible(kDialogViewPropertiesIp))
            KitScriptUserClick(kDialogViewPropertiesIp, kButtonCancel);
        });
      });
      ASSERT_TRUE(Command(kCmdViewProperties));
      EXPECT_FALSE(KitDialogIsLoaded(kDialogViewPropertiesIp));
      KitScriptBegin();  // the Cancel step that an OK taken left
    } else {
      ASSERT_TRUE(Command(kCmdUnzoom));
    }
    EXPECT_EQ(UnusableFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames), 0u);
    EXPECT_EQ(SaveAsAndOpen("Round" + std::to_string(round) + ".ZTB"), "");
  }
}

}  // namespace
