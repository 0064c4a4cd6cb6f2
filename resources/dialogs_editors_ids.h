#pragma once
// Ids of the data editors' dialogs and of the new-sounding parameter dialogs
// (resources/dialogs_editors.cpp), and of their fields.

// ---- Dialogs ----------------------------------------------------------------------------
constexpr int kDialogNewDc = 103;
constexpr int kDialogNewDcIp = 143;
constexpr int kDialogNewMaxMin = 128;
constexpr int kDialogNewTem = 163;
constexpr int kDialogApparentResistivity = 104;
constexpr int kDialogApparentResistivitySchlumberger = 110;
constexpr int kDialogApparentResistivityIp = 146;
constexpr int kDialogApparentResistivityIpSchlumberger = 148;
constexpr int kDialogVoltageCurrent = 112;
constexpr int kDialogVoltageCurrentSchlumberger = 117;
constexpr int kDialogVoltageCurrentIp = 150;
constexpr int kDialogVoltageCurrentIpSchlumberger = 152;
constexpr int kDialogMaxMinData = 129;
constexpr int kDialogEmConductivityData = 168;
constexpr int kDialogEmSpecs = 171;
constexpr int kDialogMtData = 134;
constexpr int kDialogTemData = 158;

// ---- Header fields and buttons of every data editor ------------------------------------------
constexpr int kFieldDataType = 1013;
constexpr int kFieldDataSetName = 1026;
constexpr int kFieldEasting = 1030;
constexpr int kFieldNorthing = 1031;
constexpr int kFieldElevation = 1032;
constexpr int kFieldAzimuth = 1034;
constexpr int kFieldUseMaskedPoints = 1041;
constexpr int kFieldUnits = 1255;
constexpr int kFieldDipoleLength = 1060;
constexpr int kFieldDipoleLengthLabel = 1061;
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kButtonOpenGeometry = 1016;
constexpr int kButtonSaveGeometry = 1017;
constexpr int kButtonSaveGeometryAs = 1018;
constexpr int kButtonAddTo = 1019;
constexpr int kButtonMultiplyBy = 1020;
constexpr int kButtonInsertCell = 1037;
constexpr int kButtonDeleteCell = 1038;
constexpr int kButtonInsertRow = 1039;
constexpr int kButtonDeleteRow = 1040;

// ---- Grids ----------------------------------------------------------------------------------
constexpr int kGridApparentResistivity = 1014;
constexpr int kGridApparentResistivitySchlumberger = 1004;
constexpr int kGridApparentResistivityIp = 1179;
constexpr int kGridApparentResistivityIpSchlumberger = 1180;
constexpr int kGridVoltageCurrent = 1063;
constexpr int kGridVoltageCurrentSchlumberger = 1064;
constexpr int kGridVoltageCurrentIp = 1181;
constexpr int kGridVoltageCurrentIpSchlumberger = 1183;
constexpr int kGridMaxMin = 1129;
constexpr int kGridEmConductivity = 1241;
constexpr int kGridMt = 1156;
constexpr int kGridTemSweeps = 1219;
constexpr int kGridTemTimes = 1235;

// ---- MaxMin and EM conductivity ----------------------------------------------------------------
constexpr int kFieldFixedLabel1 = 1123;
constexpr int kFieldFixedLabel2 = 1124;
constexpr int kFieldFixed1 = 1125;
constexpr int kFieldFixed2 = 1126;
constexpr int kRadioHmdVmd = 1238;
constexpr int kRadioHmdOnly = 1239;
constexpr int kRadioVmdOnly = 1240;
constexpr int kButtonSpecs = 1253;
constexpr int kButtonSpecsHide = 1252;

// ---- MT ------------------------------------------------------------------------------------------
constexpr int kFieldReference = 1153;
constexpr int kFieldRotation = 1155;
constexpr int kFieldStatics = 1148;
constexpr int kFieldMode = 1151;

// ---- TEM -----------------------------------------------------------------------------------------
constexpr int kFieldLoopSizeX = 1227;
constexpr int kFieldLoopSizeY = 1228;
constexpr int kFieldCoilX = 1229;
constexpr int kFieldCoilY = 1230;
constexpr int kFieldCoilLabel = 1236;

// ---- New-sounding parameter dialogs --------------------------------------------------------------
constexpr int kGroupArrayType = 1021;
constexpr int kGroupDataType = 1024;
constexpr int kGroupIpType = 1138;
constexpr int kRadioWenner = 1008;  // 1008..1012: the five DC arrays
constexpr int kRadioApparentResistivity = 1022;
constexpr int kRadioVoltageCurrent = 1023;
constexpr int kRadioApparentResistivityIp = 1174;
constexpr int kRadioVoltageCurrentIp = 1175;
constexpr int kRadioPfe = 1176;
constexpr int kRadioChargeability = 1177;
constexpr int kRadioPhase = 1178;
constexpr int kRadioHorizontalCoplanar = 1056;
constexpr int kRadioVerticalCoplanar = 1057;
constexpr int kRadioVerticalCoaxial = 1119;
constexpr int kRadioFrequencySounding = 1120;
constexpr int kRadioSpacingSounding = 1121;
constexpr int kRadioHeightSounding = 1122;
constexpr int kRadioMeters = 1127;
constexpr int kRadioFeet = 1128;
constexpr int kButtonSetStartRow = 1137;
constexpr int kRadioCentralLoop = 1224;
constexpr int kRadioCoincidentLoop = 1225;
constexpr int kRadioFixedLoop = 1226;
constexpr int kRadioMicroVoltsPerAmp = 1231;
constexpr int kRadioNanoVoltsPerM2 = 1232;
constexpr int kRadioNanoVoltsPerAm2 = 1233;
constexpr int kRadioVoltsPerAmp = 1266;
constexpr int kRadioMicroseconds = 1267;
constexpr int kRadioMilliseconds = 1268;
constexpr int kRadioSeconds = 1269;
constexpr int kFieldSweeps = 1234;
constexpr int kFieldSweepsLabel = 1257;
