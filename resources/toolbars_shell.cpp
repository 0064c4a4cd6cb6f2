// The five toolbars of the main window, one per family of data types, and the
// string table of their tooltips. 30101 electrode arrays, 30102 MaxMin coils,
// 30103 MT, 30104 TEM, 30105 EM conductivity. A button's glyph names the
// picture drawn on it ("@name" for a drawn pictogram, else a short text).

#include "resources/resource_families.h"

namespace {

// clang-format off
// The buttons every toolbar starts with: new, open/import/save/print, edit,
// zoom, and the three model switches, each group ended by a separator.
std::vector<ToolbarButton> CommonStart() {
  return {
      {40032, "@new"}, {40034, "@model"}, {0},
      {40028, "@open"}, {40033, "@import"}, {40020, "@save"}, {40022, "@print"}, {0},
      {40044, "@editdata"}, {40045, "@editmodel"}, {0},
      {40024, "@zoom"}, {40025, "@unzoom"}, {0},
      {40026, "@layered"}, {40019, "@smooth"}, {40012, "@equivalence"}, {0},
  };
}

// Forward, the two inversions and equivalence.
std::vector<ToolbarButton> CalculationButtons() {
  return {{40005, "@forward"}, {40010, "@single"}, {40011, "@multiple"}, {40004, "@analyze"}};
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
  t.buttons.push_back({40057, "@help"});
  return t;
}

}  // namespace

const std::vector<ToolbarResource>& ShellToolbars() {
  static const std::vector<ToolbarResource> toolbars = {
      Toolbar(30101, {{40042, "@modelondata"}, {40060, "@properties"}},
              {{40027, "@estlayered"}, {40013, "@estsmooth"}}),
      Toolbar(30102, {{40060, "@properties"}}, {{40013, "@estsmooth"}}),
      Toolbar(30103, {{30106, "@bostick"}, {40061, "@niblett"}, {40050, "@redline"}, {40060, "@properties"}},
              {{40013, "@estsmooth"}}),
      Toolbar(30104, {{40071, "@voltage"}, {40072, "@lineartime"}, {40060, "@properties"}},
              {{40013, "@estsmooth"}}),
      Toolbar(30105, {{40042, "@modelondata"}, {40060, "@properties"}}, {{40013, "@estsmooth"}}),
  };
  return toolbars;
}

const std::vector<StringResource>& ShellStrings() {
  // Each tooltip under the command id of its button, and again under 20001..20021.
  static const std::vector<StringResource> strings = [] {
    const std::vector<StringResource> tips = {
        {40032, "Create New Sounding"},
        {40034, "New Model"},
        {40028, "Open"},
        {40033, "Import Data"},
        {40020, "Save"},
        {40022, "Print"},
        {40044, "Edit Sounding Data"},
        {40045, "Edit Model"},
        {40024, "Zoom / Graphical Model Edit"},
        {40025, "UnZoom (Autoscale)"},
        {40026, "Layered Model on/off"},
        {40019, "Smooth on/off"},
        {40012, "Equivalent models on/off"},
        {40042, "Model on Data Display On/Off"},
        {40060, "View Properties"},
        {40005, "Forward Model Calculation"},
        {40010, "Single Inversion Iteration"},
        {40011, "Multiple Iteration Inversion"},
        {40004, "Analyze Equivalence"},
        {40027, "Estimate Layered Model"},
        {40013, "Estimate Smooth Model"},
        {40057, "Vostrane ZOLT Help"},
        {30106, "Show Bostick Inversion"},
        {40061, "Show Niblett Inversion"},
        {40050, "Red Line at 10 ohm-m, 1 Hz"},
        {40071, "View Voltage Curve on/off"},
        {40072, "Linear Time Axis on/off"},
    };
    std::vector<StringResource> all = tips;
    for (int k = 0; k < 21; ++k) all.push_back({20001 + k, tips[static_cast<std::size_t>(k)].text});
    return all;
  }();
  return strings;
}
