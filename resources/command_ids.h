#pragma once
// Command ids: the number that a menu item, a toolbar button or a floating-menu
// item sends in its command message (message type 2, field 2). One name per
// command; the same id in two menus (the main window's and the well-log
// window's) is one command whose routine looks at the window it came from.

// ---- File -------------------------------------------------------------------------
inline constexpr int kCmdNewSoundingPopup = 40032;  // toolbar: pop-up menu of the new-sounding kinds
inline constexpr int kCmdNewDcSounding = 40037;
inline constexpr int kCmdNewDcIpSounding = 40067;
inline constexpr int kCmdNewMaxMinSounding = 40039;
inline constexpr int kCmdNewEmConductivitySounding = 40088;
inline constexpr int kCmdNewMtSounding = 40062;
inline constexpr int kCmdNewTemSounding = 40073;
inline constexpr int kCmdNewModel = 40034;
inline constexpr int kCmdOpen = 40028;
inline constexpr int kCmdSave = 40020;
inline constexpr int kCmdSaveAs = 40021;
inline constexpr int kCmdTransferSynthetic = 40006;

inline constexpr int kCmdImportPopup = 40033;  // toolbar: pop-up menu of the imports
inline constexpr int kCmdImportDcData = 40015;
inline constexpr int kCmdImportDcIpData = 40066;
inline constexpr int kCmdImportMaxMinData = 40016;
inline constexpr int kCmdImportEmConductivityData = 40090;
inline constexpr int kCmdImportMtData = 40064;  // flat ASCII MT file
inline constexpr int kCmdImportEdiFile = 40040;
inline constexpr int kCmdImportEmiFile = 40063;
inline constexpr int kCmdImportTblFile = 40065;
inline constexpr int kCmdImportTemData = 40086;  // flat ASCII TEM file
inline constexpr int kCmdImportTemFile = 40087;  // the TEM instrument's own .TEM file
inline constexpr int kCmdImportModel = 40038;
inline constexpr int kCmdImportWellLog = 40074;
inline constexpr int kCmdImportUsfFile = 40096;

inline constexpr int kCmdExportData = 40041;
inline constexpr int kCmdExportSynthetics = 40017;
inline constexpr int kCmdExportSmoothSynthetics = 40018;
inline constexpr int kCmdExportModel = 40049;  // both windows: the layered model, or the well-log model
inline constexpr int kCmdExportSmoothModel = 40058;
inline constexpr int kCmdExportEquivalentModels = 40165;
inline constexpr int kCmdExportUsfFile = 40094;
inline constexpr int kCmdExportDxf = 40059;
inline constexpr int kCmdExportCgm = 40029;
inline constexpr int kCmdExportWmf = 40030;

inline constexpr int kCmdPrint = 40022;  // both windows
inline constexpr int kCmdExit = 40009;

// ---- Edit -------------------------------------------------------------------------
inline constexpr int kCmdEditData = 40044;
inline constexpr int kCmdEditModel = 40045;
inline constexpr int kCmdShiftSegments = 40001;
inline constexpr int kCmdEditTimeDate = 40095;
inline constexpr int kCmdFontType = 40167;

// ---- View -------------------------------------------------------------------------
inline constexpr int kCmdZoom = 40024;    // both windows
inline constexpr int kCmdUnzoom = 40025;  // both windows
inline constexpr int kCmdViewLayered = 40026;
inline constexpr int kCmdViewSmooth = 40019;
inline constexpr int kCmdViewEquivalence = 40012;
inline constexpr int kCmdViewSmoothEquivalence = 0;  // no menu item carries it; ViewCommand still takes it
inline constexpr int kCmdViewBostick = 30106;
inline constexpr int kCmdViewNiblett = 40061;
inline constexpr int kCmdViewRedLine = 40050;
inline constexpr int kCmdViewModelOnData = 40042;
inline constexpr int kCmdViewVoltage = 40071;
inline constexpr int kCmdViewLinearTime = 40072;
inline constexpr int kCmdGridMajorData = 40053;
inline constexpr int kCmdGridMinorData = 40054;
inline constexpr int kCmdGridMajorModel = 40056;
inline constexpr int kCmdGridMinorModel = 40055;
inline constexpr int kCmdViewProperties = 40060;

// ---- Calculate --------------------------------------------------------------------
inline constexpr int kCmdForward = 40005;
inline constexpr int kCmdSingleIteration = 40010;
inline constexpr int kCmdSingleIterationResistivityOnly = 40089;
inline constexpr int kCmdSingleIterationIpOnly = 40091;
inline constexpr int kCmdMultipleIterations = 40011;
inline constexpr int kCmdMultipleIterationsResistivityOnly = 40092;
inline constexpr int kCmdMultipleIterationsIpOnly = 40093;
inline constexpr int kCmdAnalyzeEquivalence = 40004;
inline constexpr int kCmdEstimateLayeredModel = 40027;
inline constexpr int kCmdEstimateSmoothModel = 40013;
inline constexpr int kCmdOccamsInversion = 40014;

// ---- Help -------------------------------------------------------------------------
inline constexpr int kCmdHelpContents = 40057;
inline constexpr int kCmdHelpAbout = 40047;

// ---- Floating menus of the graphs -------------------------------------------------
inline constexpr int kCmdDeleteLayer = 40031;
inline constexpr int kCmdSplitLayer = 40036;
inline constexpr int kCmdFixLayerResistivity = 40099;
inline constexpr int kCmdFreeLayerResistivity = 40100;
inline constexpr int kCmdFixLayerThickness = 40101;
inline constexpr int kCmdFreeLayerThickness = 40102;
inline constexpr int kCmdMaskPoint = 40097;
inline constexpr int kCmdUnmaskPoint = 40098;

// ---- The well-log window's own commands -------------------------------------------
inline constexpr int kCmdWellLogSetModel = 40076;
inline constexpr int kCmdWellLogClose = 40075;
inline constexpr int kCmdWellLogClearSegments = 40077;
inline constexpr int kCmdWellLogViewLog = 40078;  // the first of the well-log view switches 40078..40085
inline constexpr int kCmdWellLogViewConductanceSegments = 40079;
inline constexpr int kCmdWellLogViewConductance = 40080;
inline constexpr int kCmdWellLogGridMajorLog = 40081;
inline constexpr int kCmdWellLogGridMinorLog = 40082;
inline constexpr int kCmdWellLogGridMajorConductance = 40083;
inline constexpr int kCmdWellLogGridMinorConductance = 40084;
inline constexpr int kCmdWellLogViewLayered = 40085;  // the last of the well-log view switches
