// The five toolbars of the main window, one per family of data types, and the
// string table of their tooltips. 30101 electrode arrays, 30102 MaxMin coils,
// 30103 MT, 30104 TEM, 30105 EM conductivity. A button's glyph names the
// picture drawn on it ("@name" for a drawn pictogram, else a short text).

#include "resources/toolbars_shell.h"

#include "resources/command_ids.h"
#include "resources/toolbars_shell_ids.h"

namespace {

// clang-format off
// The buttons every toolbar starts with: new, open/import/save/print, edit,
// zoom, and the three model switches, each group ended by a separator.
std::vector<ToolbarButton> CommonStart() {
  return {
      {kCmdNewSoundingPopup, "@new"}, {kCmdNewModel, "@model"}, {0},
      {kCmdOpen, "@open"}, {kCmdImportPopup, "@import"}, {kCmdSave, "@save"}, {kCmdPrint, "@print"}, {0},
      {kCmdEditData, "@editdata"}, {kCmdEditModel, "@editmodel"}, {0},
      {kCmdZoom, "@zoom"}, {kCmdUnzoom, "@unzoom"}, {0},
      {kCmdViewLayered, "@layered"}, {kCmdViewSmooth, "@smooth"}, {kCmdViewEquivalence, "@equivalence"}, {0},
  };
}

// Forward, the two inversions and equivalence.
std::vector<ToolbarButton> CalculationButtons() {
  return {{kCmdForward, "@forward"}, {kCmdSingleIteration, "@single"}, {kCmdMultipleIterations, "@multiple"}, {kCmdAnalyzeEquivalence, "@analyze"}};
}
// clang-format on

ToolbarResource Toolbar(int id, const std::vector<ToolbarButton>& view,
                        const std::vector<ToolbarButton>& estimates) {
  ToolbarResource t{.id = id, .buttons = CommonStart()};
  auto append = [&t](const std::vector<ToolbarButton>& part) {
    t.buttons.insert(t.buttons.end(), part.begin(), part.end());
    t.buttons.push_back({0});
  };
  append(view);
  append(CalculationButtons());
  append(estimates);
  t.buttons.push_back({kCmdHelpContents, "@help"});
  return t;
}

}  // namespace

const std::vector<ToolbarResource>& ShellToolbars() {
  static const std::vector<ToolbarResource> toolbars = {
      Toolbar(kToolbarElectrodeArrays,
              {{kCmdViewModelOnData, "@modelondata"}, {kCmdViewProperties, "@properties"}},
              {{kCmdEstimateLayeredModel, "@estlayered"}, {kCmdEstimateSmoothModel, "@estsmooth"}}),
      Toolbar(kToolbarMaxMin, {{kCmdViewProperties, "@properties"}},
              {{kCmdEstimateSmoothModel, "@estsmooth"}}),
      Toolbar(kToolbarMt,
              {{kCmdViewBostick, "@bostick"},
               {kCmdViewNiblett, "@niblett"},
               {kCmdViewRedLine, "@redline"},
               {kCmdViewProperties, "@properties"}},
              {{kCmdEstimateSmoothModel, "@estsmooth"}}),
      Toolbar(kToolbarTem,
              {{kCmdViewVoltage, "@voltage"},
               {kCmdViewLinearTime, "@lineartime"},
               {kCmdViewProperties, "@properties"}},
              {{kCmdEstimateSmoothModel, "@estsmooth"}}),
      Toolbar(kToolbarEmConductivity,
              {{kCmdViewModelOnData, "@modelondata"}, {kCmdViewProperties, "@properties"}},
              {{kCmdEstimateSmoothModel, "@estsmooth"}}),
  };
  return toolbars;
}

const std::vector<StringResource>& ShellStrings() {
  // Each tooltip under the command id of its button, and again under 20001..20021.
  static const std::vector<StringResource> strings = [] {
    const std::vector<StringResource> tips = {
        {kCmdNewSoundingPopup, "Create New Sounding"},
        {kCmdNewModel, "New Model"},
        {kCmdOpen, "Open"},
        {kCmdImportPopup, "Import Data"},
        {kCmdSave, "Save"},
        {kCmdPrint, "Print"},
        {kCmdEditData, "Edit Sounding Data"},
        {kCmdEditModel, "Edit Model"},
        {kCmdZoom, "Zoom / Graphical Model Edit"},
        {kCmdUnzoom, "UnZoom (Autoscale)"},
        {kCmdViewLayered, "Layered Model on/off"},
        {kCmdViewSmooth, "Smooth on/off"},
        {kCmdViewEquivalence, "Equivalent models on/off"},
        {kCmdViewModelOnData, "Model on Data Display On/Off"},
        {kCmdViewProperties, "View Properties"},
        {kCmdForward, "Forward Model Calculation"},
        {kCmdSingleIteration, "Single Inversion Iteration"},
        {kCmdMultipleIterations, "Multiple Iteration Inversion"},
        {kCmdAnalyzeEquivalence, "Analyze Equivalence"},
        {kCmdEstimateLayeredModel, "Estimate Layered Model"},
        {kCmdEstimateSmoothModel, "Estimate Smooth Model"},
        {kCmdHelpContents, "Vostrane ZOLT Help"},
        {kCmdViewBostick, "Show Bostick Inversion"},
        {kCmdViewNiblett, "Show Niblett Inversion"},
        {kCmdViewRedLine, "Red Line at 10 ohm-m, 1 Hz"},
        {kCmdViewVoltage, "View Voltage Curve on/off"},
        {kCmdViewLinearTime, "Linear Time Axis on/off"},
    };
    std::vector<StringResource> all = tips;
    for (int k = 0; k < kStringTooltipCount; ++k)
      all.push_back({kStringFirstTooltip + k, tips[static_cast<std::size_t>(k)].text});
    return all;
  }();
  return strings;
}
