// The menus of the program: the main window's menu bar (30006), the well-log
// window's menu bar (30009), the toolbar pop-ups for new soundings (30005) and
// imports (30001), and the floating menus of the graphs (30003 layer, 30007
// data point, 30008 layer boundary). Item texts and status-bar hints keep the
// program's own spelling.

#include "resources/menus_shell.h"

#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"

namespace {

// Every table below is a flat list of {depth, command id, text, optional status-bar hint}. Each
// entry belongs to the nearest earlier entry one level shallower, and an entry with command 0 and
// a text heads a sub-menu. For example, File > Import > ASCII Data File > MT Data > "MT Data" sits
// at depth 4 of the main bar. S keeps the separator entries short, as in {1, S}, which has a depth
// but no text. An "&" marks the letter after it as the item's mnemonic.
constexpr int S = kMenuSeparator;

// clang-format off
const MenuResource kMainMenu = {
    .id = kMenuMain,
    .items = {
        {0, 0, "&File"},
          {1, 0, "&New", "Create New Sounding"},
            {2, 0, "Sounding"},
              {3, kCmdNewDcSounding, "DC Resistivty Sounding", "Create new DC Resistivty Sounding"},
              {3, kCmdNewDcIpSounding, "Resistivty/&IP Sounding"},
              {3, kCmdNewMaxMinSounding, "MaxMin Sounding", "Create new MaxMin Sounding"},
              {3, kCmdNewEmConductivitySounding, "EM Conductivity Sounding"},
              {3, kCmdNewMtSounding, "MT Sounding"},
              {3, kCmdNewTemSounding, "TEM Sounding", "Create new TEMSounding"},
            {2, kCmdNewModel, "&Model", "Create new Model"},
          {1, kCmdOpen, "&Open", "Open binary file"},
          {1, kCmdSave, "&Save", "Save sounding as named"},
          {1, kCmdSaveAs, "Save_&As", "Save sounding as new name"},
          {1, S},
          {1, kCmdTransferSynthetic, "&Transfer Synthetic to Data", "Transfer Synthetic values to data, adding noise if desired"},
          {1, S},
          {1, 0, "&Import"},
            {2, 0, "ASCII Data File", "Import Data from ASCII file"},
              {3, kCmdImportDcData, "DC &Resistivity Data", "Import Resistivity Data"},
              {3, kCmdImportDcIpData, "DC Resistivity/&IP Data"},
              {3, kCmdImportMaxMinData, "&MaxMin Data", "Import MaxMin Data"},
              {3, kCmdImportEmConductivityData, "EM Conductivity Data", "EM Conductivity Data"},
              {3, 0, "MT Data"},
                {4, kCmdImportMtData, "MT Data", "Import MT data from flat ASCII fille"},
                {4, kCmdImportEdiFile, "MT Data from SEG standard &EDI file"},
                {4, kCmdImportEmiFile, "MT Data from EM&I Data file"},
                {4, kCmdImportTblFile, "MT Data from &Geotools TBL file"},
              {3, 0, "TEM Data"},
                {4, kCmdImportTemData, "TEM Data", "Import TEM Data"},
                {4, kCmdImportTemFile, "TEM Data from VARNO .TEM file", "Import TEM Data from VARNO .TEM file"},
            {2, kCmdImportModel, "ASCII &Model File", "Import model from ASCII file"},
            {2, kCmdImportWellLog, "&Well Log File"},
            {2, kCmdImportUsfFile, "&USF Data File", "Import data from Universal Sounding Format file"},
          {1, 0, "&Export"},
            {2, kCmdExportData, "ASCII &Data File"},
            {2, kCmdExportSynthetics, "ASCII &Synthetics File"},
            {2, kCmdExportSmoothSynthetics, "ASCII S&mooth Synthetics File"},
            {2, kCmdExportModel, "ASCII &Model File"},
            {2, kCmdExportSmoothModel, "&Smooth Model File"},
            {2, kCmdExportEquivalentModels, "&Equivalent Models File", "Export all equivalent models to ASCII file"},
            {2, kCmdExportUsfFile, "&USF Data File", "Export data in Universal Sounding Format"},
            {2, S},
            {2, kCmdExportDxf, "D&XF Graphics File"},
            {2, kCmdExportCgm, "&CGM Graphics File"},
            {2, kCmdExportWmf, "&WMF Graphics File"},
          {1, S},
          {1, kCmdPrint, "&Print", "Print graphics or text listings"},
          {1, S},
          {1, kCmdExit, "E&xit", "Close ZOLT"},
        {0, 0, "&Edit"},
          {1, kCmdEditData, "&Data", "Edit Data"},
          {1, kCmdEditModel, "&Model", "Edit Model"},
          {1, kCmdShiftSegments, "&Shift Data Segments", "Combine Schumberger Segments into one curve"},
          {1, kCmdEditTimeDate, "&Time and Date", "Edit Time and Date"},
          {1, kCmdFontType, "Font Type", "Edit Font type and size"},
        {0, 0, "&View"},
          {1, kCmdZoom, "&Zoom", "Enable rubber box zooming"},
          {1, kCmdUnzoom, "&Unzoom", "Auto-Rescale Data and Model"},
          {1, S},
          {1, kCmdViewLayered, "&Layered", "Display layered model and synthetic"},
          {1, kCmdViewSmooth, "&Smooth", "Display smooth model and synthetic"},
          {1, kCmdViewEquivalence, "&Equivalence", "Display equivalent models"},
          {1, kCmdViewBostick, "Show Bostick Model"},
          {1, kCmdViewNiblett, "Show Niblett Model"},
          {1, kCmdViewRedLine, "Redline 10 ohm-m, 1 Hz"},
          {1, kCmdViewModelOnData, "&Model on Data", "Display Model and Data on same axes"},
          {1, kCmdViewVoltage, "&Voltage", "View voltage instead of Apparent Resistivity"},
          {1, kCmdViewLinearTime, "L&inear Time Scale", "View Voltage with Linear Scale"},
          {1, 0, "&Grid"},
            {2, kCmdGridMajorData, "Major on Data", "Draw Major Grid Lines on Data"},
            {2, kCmdGridMinorData, "Minor on Data", "Draw Minor Grid Lines on Data"},
            {2, kCmdGridMajorModel, "Major on Model", "Draw Major Grid Lines on Model"},
            {2, kCmdGridMinorModel, "Minor on Model", "Draw Minor Grid Lines on Model"},
          {1, S},
          {1, kCmdViewProperties, "&Properties", "Edit display properties"},
        {0, 0, "&Calculate"},
          {1, kCmdForward, "&Forward", "Generate Synthetic from Model"},
          {1, 0, "&Inverse..."},
            {2, kCmdSingleIteration, "&Single Iteration", "One iteration of least squares inversion"},
            {2, kCmdSingleIterationResistivityOnly, "&Single Iteration for Resistivity Only",
             "One iteration of least squares inversion for Resistivity Only"},
            {2, kCmdSingleIterationIpOnly, "&Single Iteration for IP Only", "One iteration of least squares inversion for IP only"},
            {2, kCmdMultipleIterations, "&Multiple Iterations", "Multiple iterations of least squares inversion"},
            {2, kCmdMultipleIterationsResistivityOnly, "&Multiple Iteration for Resistivity Only",
             "Multiple iterations of least squares inversion for Resistivity Only"},
            {2, kCmdMultipleIterationsIpOnly, "&Multiple Iterations for IP Only",
             "Multiple iterations of least squares inversion for IP Only"},
          {1, kCmdAnalyzeEquivalence, "&Analyze Equivalence", "Use resolution matrix to find equivalent models"},
          {1, S},
          {1, kCmdEstimateLayeredModel, "Estimate &Layered Model"},
          {1, kCmdEstimateSmoothModel, "Estimate &Smooth Model", "Estimate smooth model from data"},
          {1, kCmdOccamsInversion, "&Occam's Inversion", "Use Occam's inversion with smooth model"},
        {0, 0, "&Help"},
          {1, kCmdHelpContents, "&Contents", "Access ZOLT Help file"},
          {1, kCmdHelpAbout, "&About", "About this program, its version and its terms of use"},
    }};

// The well-log window's bar reuses the main-menu command ids for the actions both windows offer:
// the well-log import, model and graphics export, print, zoom and unzoom. Its own ids cover
// setting the layered model, closing, clearing segments and its four view and four grid items. Its
// File menu has one separator, between Print and Close, and it has no Calculate or Help menu.
const MenuResource kWellLogMenu = {
    .id = kMenuWellLog,
    .items = {
        {0, 0, "&File"},
          {1, kCmdWellLogSetModel, "&Set Layered Model", "Copy model from Well Log to Layered Model"},
          {1, 0, "&Import"},
            {2, kCmdImportWellLog, "Well Log File"},
          {1, 0, "&Export"},
            {2, kCmdExportModel, "ASCII &Model File"},
            {2, kCmdExportDxf, "D&XF Graphics File"},
            {2, kCmdExportCgm, "&CGM Graphics File"},
            {2, kCmdExportWmf, "&WMF Graphics File"},
          {1, kCmdPrint, "&Print", "Print graphics or text listings"},
          {1, S},
          {1, kCmdWellLogClose, "&Close", "Close Well Log Window"},
        {0, 0, "&Edit"},
          {1, kCmdWellLogClearSegments, "&Clear Segments", "Clear Segments in Well Log Interpretation"},
        {0, 0, "&View"},
          {1, kCmdZoom, "&Zoom", "Enable rubber box zooming"},
          {1, kCmdUnzoom, "&Unzoom", "Auto-Rescale Data and Model"},
          {1, S},
          {1, kCmdWellLogViewLog, "&Log", "Display Well Log"},
          {1, kCmdWellLogViewLayered, "L&ayered", "Display Layered Model"},
          {1, kCmdWellLogViewConductance, "&Conductance", "Display  Cumulative Longitudinal Conductance"},
          {1, kCmdWellLogViewConductanceSegments, "Conductance &Segments", "Display  Cumulative Transverse Resistance"},
          {1, 0, "&Grid"},
            {2, kCmdWellLogGridMajorLog, "Major on Log", "Draw Major Grid Lines on Log"},
            {2, kCmdWellLogGridMinorLog, "Minor on Log", "Draw Minor Grid Lines on Log"},
            {2, kCmdWellLogGridMajorConductance, "Major on Conductance", "Draw Major Grid Lines on Conductance"},
            {2, kCmdWellLogGridMinorConductance, "Minor on Conductance", "Draw Minor Grid Lines on Conductance"},
    }};

// A flat pop-up of six depth-0 commands with the same ids as File > New > Sounding, but with MT
// before EM Conductivity. Only the TEM entry carries a hint.
const MenuResource kNewSoundingMenu = {
    .id = kMenuNewSounding,
    .items = {
        {0, kCmdNewDcSounding, "DC Resistivty Sounding"},
        {0, kCmdNewDcIpSounding, "Resistivty/&IP Sounding"},
        {0, kCmdNewMaxMinSounding, "MaxMin Sounding"},
        {0, kCmdNewMtSounding, "MT Sounding"},
        {0, kCmdNewEmConductivitySounding, "EM Conductivity Sounding"},
        {0, kCmdNewTemSounding, "TEM Sounding", "Create new TEMSounding"},
    }};

// Pop-up for imports: depth-0 commands, then one MT Data sub-menu whose four depth-1 items carry
// the main menu's command ids, then EM Conductivity and Well Log. Unlike File > Import, it has no
// TEM, model or USF entries, and its hints are worded differently from the main menu's.
const MenuResource kImportMenu = {
    .id = kMenuImport,
    .items = {
        {0, kCmdImportDcData, "DC &Resistivity Data"},
        {0, kCmdImportDcIpData, "DC Resistivity/&IP Data"},
        {0, kCmdImportMaxMinData, "&MaxMin Data"},
        {0, 0, "MT Data"},
          {1, kCmdImportMtData, "MT Data", "Import MT Data from Flat ASCII File"},
          {1, kCmdImportEdiFile, "MT Data from SEG standard &EDI file", "MT Data from SEG standard EDI file"},
          {1, kCmdImportEmiFile, "MT Data from EM&I Data file", "MT Data from EMI Data file"},
          {1, kCmdImportTblFile, "MT Data from &Geotools TBL file", "MT Data from Geotools TBL file"},
        {0, kCmdImportEmConductivityData, "EM Conductivity Data", "EM Conductivity Data"},
        {0, kCmdImportWellLog, "&Well Log File"},
    }};

// Floating menu of a model layer: delete and split, then a separator, then fixing or freeing the
// layer's resistivity.
const MenuResource kLayerMenu = {
    .id = kMenuLayer,
    .items = {
        {0, kCmdDeleteLayer, "&Delete Layer"},
        {0, kCmdSplitLayer, "&Split Layer"},
        {0, S},
        {0, kCmdFixLayerResistivity, "Fix Layer Resistivity", "Fix Layer Resistivity"},
        {0, kCmdFreeLayerResistivity, "Free Layer Resistivity", "Free Layer Resistivity"},
    }};

// Floating menu of a single data point, masking or unmasking it.
const MenuResource kDataPointMenu = {
    .id = kMenuDataPoint,
    .items = {
        {0, kCmdMaskPoint, "&Mask Point", "Mask this point"},
        {0, kCmdUnmaskPoint, "&Unmask Point", "Unmask this point"},
    }};

// Floating menu of a boundary between layers, fixing or freeing its thickness or depth.
const MenuResource kBoundaryMenu = {
    .id = kMenuBoundary,
    .items = {
        {0, kCmdFixLayerThickness, "Fix Layer Thickness/Depth", "Fix Layer Thickness/Depth"},
        {0, kCmdFreeLayerThickness, "Free Layer Thickness/Depth", "Free Layer Thickness/Depth"},
    }};
// clang-format on

}  // namespace

// Copies the seven tables above into a function-local static vector on the first call. C++ runs
// that initialization only once even under concurrent calls. The order is the main bar, the
// well-log bar, the new-sounding and import pop-ups, then the layer, data-point and boundary
// menus.
const std::vector<MenuResource>& ShellMenus() {
  static const std::vector<MenuResource> menus = {kMainMenu,  kWellLogMenu,   kNewSoundingMenu, kImportMenu,
                                                  kLayerMenu, kDataPointMenu, kBoundaryMenu};
  // As with ViewPropertiesDialogs, the returned reference stays valid for the rest of the program,
  // so callers may keep it.
  return menus;
}
