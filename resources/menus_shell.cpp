// The menus of the program: the main window's menu bar (30006), the well-log
// window's menu bar (30009), the toolbar pop-ups for new soundings (30005) and
// imports (30001), and the floating menus of the graphs (30003 layer, 30007
// data point, 30008 layer boundary). Item texts and status-bar hints keep the
// program's own spelling.

#include "resources/resource_families.h"

namespace {

constexpr int S = kMenuSeparator;

// clang-format off
const MenuResource kMainMenu = {
    .id = 30006,
    .items = {
        {0, 0, "&File"},
          {1, 0, "&New", "Create New Sounding"},
            {2, 0, "Sounding"},
              {3, 40037, "DC Resistivty Sounding", "Create new DC Resistivty Sounding"},
              {3, 40067, "Resistivty/&IP Sounding"},
              {3, 40039, "MaxMin Sounding", "Create new MaxMin Sounding"},
              {3, 40088, "EM Conductivity Sounding"},
              {3, 40062, "MT Sounding"},
              {3, 40073, "TEM Sounding", "Create new TEMSounding"},
            {2, 40034, "&Model", "Create new Model"},
          {1, 40028, "&Open", "Open binary file"},
          {1, 40020, "&Save", "Save sounding as named"},
          {1, 40021, "Save_&As", "Save sounding as new name"},
          {1, S},
          {1, 40006, "&Transfer Synthetic to Data", "Transfer Synthetic values to data, adding noise if desired"},
          {1, S},
          {1, 0, "&Import"},
            {2, 0, "ASCII Data File", "Import Data from ASCII file"},
              {3, 40015, "DC &Resistivity Data", "Import Resistivity Data"},
              {3, 40066, "DC Resistivity/&IP Data"},
              {3, 40016, "&MaxMin Data", "Import MaxMin Data"},
              {3, 40090, "EM Conductivity Data", "EM Conductivity Data"},
              {3, 0, "MT Data"},
                {4, 40064, "MT Data", "Import MT data from flat ASCII fille"},
                {4, 40040, "MT Data from SEG standard &EDI file"},
                {4, 40063, "MT Data from EM&I Data file"},
                {4, 40065, "MT Data from &Geotools TBL file"},
              {3, 0, "TEM Data"},
                {4, 40086, "TEM Data", "Import TEM Data"},
                {4, 40087, "TEM Data from VARNO .TEM file", "Import TEM Data from VARNO .TEM file"},
            {2, 40038, "ASCII &Model File", "Import model from ASCII file"},
            {2, 40074, "&Well Log File"},
            {2, 40096, "&USF Data File", "Import data from Universal Sounding Format file"},
          {1, 0, "&Export"},
            {2, 40041, "ASCII &Data File"},
            {2, 40017, "ASCII &Synthetics File"},
            {2, 40018, "ASCII S&mooth Synthetics File"},
            {2, 40049, "ASCII &Model File"},
            {2, 40058, "&Smooth Model File"},
            {2, 40165, "&Equivalent Models File", "Export all equivalent models to ASCII file"},
            {2, 40094, "&USF Data File", "Export data in Universal Sounding Format"},
            {2, S},
            {2, 40059, "D&XF Graphics File"},
            {2, 40029, "&CGM Graphics File"},
            {2, 40030, "&WMF Graphics File"},
          {1, S},
          {1, 40022, "&Print", "Print graphics or text listings"},
          {1, S},
          {1, 40009, "E&xit", "Close ZOLT"},
        {0, 0, "&Edit"},
          {1, 40044, "&Data", "Edit Data"},
          {1, 40045, "&Model", "Edit Model"},
          {1, 40001, "&Shift Data Segments", "Combine Schumberger Segments into one curve"},
          {1, 40095, "&Time and Date", "Edit Time and Date"},
          {1, 40167, "Font Type", "Edit Font type and size"},
        {0, 0, "&View"},
          {1, 40024, "&Zoom", "Enable rubber box zooming"},
          {1, 40025, "&Unzoom", "Auto-Rescale Data and Model"},
          {1, S},
          {1, 40026, "&Layered", "Display layered model and synthetic"},
          {1, 40019, "&Smooth", "Display smooth model and synthetic"},
          {1, 40012, "&Equivalence", "Display equivalent models"},
          {1, 30106, "Show Bostick Model"},
          {1, 40061, "Show Niblett Model"},
          {1, 40050, "Redline 10 ohm-m, 1 Hz"},
          {1, 40042, "&Model on Data", "Display Model and Data on same axes"},
          {1, 40071, "&Voltage", "View voltage instead of Apparent Resistivity"},
          {1, 40072, "L&inear Time Scale", "View Voltage with Linear Scale"},
          {1, 0, "&Grid"},
            {2, 40053, "Major on Data", "Draw Major Grid Lines on Data"},
            {2, 40054, "Minor on Data", "Draw Minor Grid Lines on Data"},
            {2, 40056, "Major on Model", "Draw Major Grid Lines on Model"},
            {2, 40055, "Minor on Model", "Draw Minor Grid Lines on Model"},
          {1, S},
          {1, 40060, "&Properties", "Edit display properties"},
        {0, 0, "&Calculate"},
          {1, 40005, "&Forward", "Generate Synthetic from Model"},
          {1, 0, "&Inverse..."},
            {2, 40010, "&Single Iteration", "One iteration of least squares inversion"},
            {2, 40089, "&Single Iteration for Resistivity Only",
             "One iteration of least squares inversion for Resistivity Only"},
            {2, 40091, "&Single Iteration for IP Only", "One iteration of least squares inversion for IP only"},
            {2, 40011, "&Multiple Iterations", "Multiple iterations of least squares inversion"},
            {2, 40092, "&Multiple Iteration for Resistivity Only",
             "Multiple iterations of least squares inversion for Resistivity Only"},
            {2, 40093, "&Multiple Iterations for IP Only",
             "Multiple iterations of least squares inversion for IP Only"},
          {1, 40004, "&Analyze Equivalence", "Use resolution matrix to find equivalent models"},
          {1, S},
          {1, 40027, "Estimate &Layered Model"},
          {1, 40013, "Estimate &Smooth Model", "Estimate smooth model from data"},
          {1, 40014, "&Occam's Inversion", "Use Occam's inversion with smooth model"},
        {0, 0, "&Help"},
          {1, 40057, "&Contents", "Access ZOLT Help file"},
          {1, 40047, "&About", "About this program, its version and its terms of use"},
    }};

const MenuResource kWellLogMenu = {
    .id = 30009,
    .items = {
        {0, 0, "&File"},
          {1, 40076, "&Set Layered Model", "Copy model from Well Log to Layered Model"},
          {1, 0, "&Import"},
            {2, 40074, "Well Log File"},
          {1, 0, "&Export"},
            {2, 40049, "ASCII &Model File"},
            {2, 40059, "D&XF Graphics File"},
            {2, 40029, "&CGM Graphics File"},
            {2, 40030, "&WMF Graphics File"},
          {1, 40022, "&Print", "Print graphics or text listings"},
          {1, S},
          {1, 40075, "&Close", "Close Well Log Window"},
        {0, 0, "&Edit"},
          {1, 40077, "&Clear Segments", "Clear Segments in Well Log Interpretation"},
        {0, 0, "&View"},
          {1, 40024, "&Zoom", "Enable rubber box zooming"},
          {1, 40025, "&Unzoom", "Auto-Rescale Data and Model"},
          {1, S},
          {1, 40078, "&Log", "Display Well Log"},
          {1, 40085, "L&ayered", "Display Layered Model"},
          {1, 40080, "&Conductance", "Display  Cumulative Longitudinal Conductance"},
          {1, 40079, "Conductance &Segments", "Display  Cumulative Transverse Resistance"},
          {1, 0, "&Grid"},
            {2, 40081, "Major on Log", "Draw Major Grid Lines on Log"},
            {2, 40082, "Minor on Log", "Draw Minor Grid Lines on Log"},
            {2, 40083, "Major on Conductance", "Draw Major Grid Lines on Conductance"},
            {2, 40084, "Minor on Conductance", "Draw Minor Grid Lines on Conductance"},
    }};

const MenuResource kNewSoundingMenu = {
    .id = 30005,
    .items = {
        {0, 40037, "DC Resistivty Sounding"},
        {0, 40067, "Resistivty/&IP Sounding"},
        {0, 40039, "MaxMin Sounding"},
        {0, 40062, "MT Sounding"},
        {0, 40088, "EM Conductivity Sounding"},
        {0, 40073, "TEM Sounding", "Create new TEMSounding"},
    }};

const MenuResource kImportMenu = {
    .id = 30001,
    .items = {
        {0, 40015, "DC &Resistivity Data"},
        {0, 40066, "DC Resistivity/&IP Data"},
        {0, 40016, "&MaxMin Data"},
        {0, 0, "MT Data"},
          {1, 40064, "MT Data", "Import MT Data from Flat ASCII File"},
          {1, 40040, "MT Data from SEG standard &EDI file", "MT Data from SEG standard EDI file"},
          {1, 40063, "MT Data from EM&I Data file", "MT Data from EMI Data file"},
          {1, 40065, "MT Data from &Geotools TBL file", "MT Data from Geotools TBL file"},
        {0, 40090, "EM Conductivity Data", "EM Conductivity Data"},
        {0, 40074, "&Well Log File"},
    }};

const MenuResource kLayerMenu = {
    .id = 30003,
    .items = {
        {0, 40031, "&Delete Layer"},
        {0, 40036, "&Split Layer"},
        {0, S},
        {0, 40099, "Fix Layer Resistivity", "Fix Layer Resistivity"},
        {0, 40100, "Free Layer Resistivity", "Free Layer Resistivity"},
    }};

const MenuResource kDataPointMenu = {
    .id = 30007,
    .items = {
        {0, 40097, "&Mask Point", "Mask this point"},
        {0, 40098, "&Unmask Point", "Unmask this point"},
    }};

const MenuResource kBoundaryMenu = {
    .id = 30008,
    .items = {
        {0, 40101, "Fix Layer Thickness/Depth", "Fix Layer Thickness/Depth"},
        {0, 40102, "Free Layer Thickness/Depth", "Free Layer Thickness/Depth"},
    }};
// clang-format on

}  // namespace

const std::vector<MenuResource>& ShellMenus() {
  static const std::vector<MenuResource> menus = {kMainMenu,  kWellLogMenu,   kNewSoundingMenu, kImportMenu,
                                                  kLayerMenu, kDataPointMenu, kBoundaryMenu};
  return menus;
}
