#pragma once
// Ids of the flat-file column dialogs (dialogs_exchange.cpp) and their fields.
// Several dialogs use one number for different quantities; each name below
// says which dialogs it belongs to.

// The eight "Flat File Columns" dialogs.
constexpr int kDialogFlatColumnsResistivity = 102;
constexpr int kDialogFlatColumnsResistivityIp = 142;
constexpr int kDialogFlatColumnsMaxMin = 131;
constexpr int kDialogFlatColumnsEmConductivity = 170;
constexpr int kDialogFlatColumnsMt = 141;
constexpr int kDialogFlatColumnsTem = 161;
constexpr int kDialogFlatColumnsModel = 120;
constexpr int kDialogFlatColumnsWellLog = 157;

// Every column dialog.
constexpr int kFieldFlatPreview = 1043;      // read-only multi-line view of the file
constexpr int kFieldFlatStartRowBox = 1046;  // "Start Reading at Row:"
constexpr int kFieldFlatStartRow = 1047;
constexpr int kFieldFlatStopRowBox = 1048;  // "Stop Reading at Row:"
constexpr int kFieldFlatStopRow = 1049;
// 131, 170, 141, 161: disabled push buttons.
constexpr int kFieldFlatSetStartRow = 1136;
constexpr int kFieldFlatSetStopRow = 1137;

// 102 and 142 (resistivity), 120 (model), 157 (well log).
constexpr int kFieldFlatSpacingColumn = 1044;
constexpr int kFieldFlatSpacingLabel = 1065;
constexpr int kFieldFlatValueColumn = 1045;  // resistivity, voltage or conductivity
constexpr int kFieldFlatValueLabel = 1066;
constexpr int kFieldFlatMnColumn = 1068;
constexpr int kFieldFlatMnLabel = 1067;
constexpr int kFieldFlatCurrentColumn = 1070;
constexpr int kFieldFlatCurrentLabel = 1069;
constexpr int kFieldFlatDipoleLength = 1060;
constexpr int kFieldFlatDipoleLabel = 1061;
constexpr int kFieldFlatIpColumn = 1172;  // 142
constexpr int kFieldFlatIpLabel = 1173;   // 142, 120, 157

// 131 MaxMin.
constexpr int kFieldMaxMinAbscissaColumn = 1133;
constexpr int kFieldMaxMinAbscissaLabel = 1130;
constexpr int kFieldMaxMinInPhaseColumn = 1134;
constexpr int kFieldMaxMinQuadratureColumn = 1135;

// 170 EM conductivity.
constexpr int kFieldEmFrequencyColumn = 1133;
constexpr int kFieldEmSpacingColumn = 1044;
constexpr int kFieldEmSpacingLabel = 1242;
constexpr int kFieldEmHeightColumn = 1245;
constexpr int kFieldEmHeightLabel = 1131;
constexpr int kFieldEmHmdColumn = 1244;
constexpr int kFieldEmHmdLabel = 1243;
constexpr int kFieldEmVmdColumn = 1135;
constexpr int kFieldEmVmdLabel = 1132;

// 141 MT.
constexpr int kFieldMtFrequencyColumn = 1133;
constexpr int kFieldMtFrequencyLabel = 1130;
constexpr int kFieldMtPeriod = 1185;
constexpr int kFieldMtResistivityColumn = 1169;
constexpr int kFieldMtResistivityLabel = 1131;
constexpr int kFieldMtPhaseColumn = 1168;
constexpr int kFieldMtPhaseLabel = 1132;
constexpr int kFieldMtRhoErrorColumn = 1170;
constexpr int kFieldMtRhoErrorLabel = 1138;
constexpr int kFieldMtPhaseErrorColumn = 1171;
constexpr int kFieldMtPhaseErrorLabel = 1134;

// 161 TEM.
constexpr int kFieldTemTimeColumn = 1222;
constexpr int kFieldTemVoltageColumn = 1223;

// 120 model (value column and label: kFieldFlatValueColumn, kFieldFlatValueLabel).
constexpr int kFieldModelDistanceColumn = 1077;
constexpr int kFieldModelDistanceLabel = 1073;
constexpr int kFieldModelIpColumn = 1134;
constexpr int kFieldModelThickness = 1075;  // radio "Thickness"
constexpr int kFieldModelDepth = 1076;      // radio "Depth"

// 157 well log (resistivity column and label: kFieldFlatValueColumn, kFieldFlatValueLabel).
constexpr int kFieldWellDepthColumn = 1077;
constexpr int kFieldWellDepthLabel = 1198;
constexpr int kFieldWellIpColumn = 1134;
constexpr int kFieldWellTimes1000 = 1199;  // "Multiply Depths x 1000"
